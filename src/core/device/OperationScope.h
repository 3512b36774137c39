#pragma once

#include "device/DataIntegrity.h"
#include "device/DeviceProperties.h"

class DeviceBase;

// One reader operation from its start to its one end. The scope announces the operation unless the reader runs
// nested (a composite's inner step, which leaves start and end to the composite); finish(ok) ends it, and a scope
// left while its operation is still open fails and ends it, so every start has exactly one end on every path.
class OperationScope
{
public:
    enum class Start
    {
        // onOperationStart now, unless the reader runs nested.
        Announce,
        // onOperationStart now, nested or not: the operation is the user's even inside a composite.
        AnnounceEvenNested,
        // The operation front has announced it before the queued call ran: only the end belongs to this scope,
        // unless the reader runs nested.
        Adopt,
    };

    OperationScope(DeviceBase* reader, DeviceProperties::Command command, Start start = Start::Announce);
    ~OperationScope();
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

    bool isNested() const { return m_nested; }
    // The reader has an operation of this command open (this scope's or a composite's around it) that no step has
    // ended yet.
    bool isOpen() const;
    void finish(bool ok);
    DataIntegrity finish(DataIntegrity result)
    {
        finish(result.ok);
        return result;
    }
    DataIntegrity fail(DataIntegrity result = {}) { return finish(DataIntegrity{false, result.data}); }
    // A step that gave up for good: onOperationFail and onOperationEnd for the command, also when nested, which ends
    // the composite's operation of the same command too (the composite then ends nothing more).
    DataIntegrity abort(DataIntegrity result = {});

    // While it lives the reader runs nested: inner steps neither announce nor end; the flag comes back as it was.
    class Nesting
    {
    public:
        explicit Nesting(DeviceBase* reader);
        ~Nesting();
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        DeviceBase* m_reader;
        bool m_wasNested;
    };

private:
    DeviceBase* m_reader;
    DeviceProperties::Command m_command;
    bool m_nested;
    bool m_owner = false;
};
