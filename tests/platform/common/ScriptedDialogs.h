/*
 * Answers dialogs at once with a preset value, so no test waits for a user. The event list belongs
 * to the caller and must outlive this object.
 */
#pragma once

#include "platform/common/IEmulatorDialogs.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// Answers the view's questions from a script and records what was asked, in order, into the shared event list.
class ScriptedDialogs : public IEmulatorDialogs
{
public:
    explicit ScriptedDialogs(QStringList* events) : events(events) {}

    int answer = Quit;
    std::function<void()> whileOpen;

    int showQuitDialog() override { return ask(QStringLiteral("quit")); }
    int showUnsavedQuitDialog() override { return ask(QStringLiteral("unsaved")); }
    int showIntegrityCheckDialog(const QString& message) override
    {
        return ask(QStringLiteral("integrity ") + message);
    }
    int showSaveMismatchDialog(const QString& message) override { return ask(QStringLiteral("mismatch ") + message); }
    void showLoadFailedDialog(const QString& message) override { ask(QStringLiteral("failed ") + message); }
    void closeDialogs() override { events->append(QStringLiteral("close")); }

private:
    int ask(const QString& what)
    {
        events->append(what);
        // The hook is cleared before it runs, so it fires for one question, and a question asked
        // from inside it does not call it again.
        if (whileOpen)
            std::exchange(whileOpen, nullptr)();
        // Read after the hook, which may therefore still change the answer.
        return answer;
    }

    QStringList* events;
};
