/*
 * Ties a reader operation's start and end to a scope's lifetime. Only an owning scope closes the
 * operation, and ownership is given up at the first finish or abort.
 */
#include "device/OperationScope.h"

#include "device/DeviceBase.h"

OperationScope::OperationScope(DeviceBase* reader, DeviceProperties::Command command, Start start)
    : m_reader(reader), m_command(command), m_nested(reader->testOperationFlag(DeviceBase::Nested))
{
    m_owner = start == Start::AnnounceEvenNested || !m_nested;
    if (m_owner)
        m_reader->openOperation(command, start != Start::Adopt);
}

OperationScope::~OperationScope()
{
    finish(false);
}

bool OperationScope::isOpen() const
{
    return m_reader->isOperationOpen(m_command);
}

void OperationScope::finish(bool ok)
{
    if (!m_owner)
        return;
    // Cleared first, so the destructor's finish(false) does nothing after an explicit end.
    m_owner = false;
    m_reader->closeOperation(m_command, ok);
}

DataIntegrity OperationScope::abort(DataIntegrity result)
{
    m_owner = false;
    // Runs without an ownership check, so a nested step also fails the operation.
    m_reader->failOperation(m_command);
    result.ok = false;
    return result;
}

OperationScope::Nesting::Nesting(DeviceBase* reader)
    : m_reader(reader), m_wasNested(reader->testOperationFlag(DeviceBase::Nested))
{
    m_reader->setOperationFlag(DeviceBase::Nested, true);
}

OperationScope::Nesting::~Nesting()
{
    // Restoring the old value lets Nesting objects be stacked.
    m_reader->setOperationFlag(DeviceBase::Nested, m_wasNested);
}
