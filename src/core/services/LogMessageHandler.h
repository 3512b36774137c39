#pragma once

#include <QString>
#include <QtGlobal>

// The run log's message pattern; " unknown - " is removed from every formatted line afterwards.
inline constexpr const char* logMessagePattern = "[%{time process}][%{type}][%{qthreadptr}] %{function} - %{message}";

// True when one of the raw arguments is exactly "--verbose".
bool hasVerboseArgument(int argc, char** argv);

// Fixes the run log and tail paths inside crashesFolder, decides verbosity (the argument, else the stored option; fixed
// for the run), then installs logMessageHandler in front of the current handler. The handler itself never reads a
// setting.
void installLogMessageHandler(const QString& crashesFolder, bool verboseArgument);

// The message as written: CR, LF, tab and other control characters (C0, DEL, C1, U+2028, U+2029) become escapes
// (\n, \r, \t, \uXXXX), so that one message is always one line.
QString escapeLogMessage(const QString& message);

void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Writes the log tail now and closes the run log; later messages reach only the handler that came before. For a
// process about to end without running its destructors.
void closeRunLog();
// The run log of this process: "runtime_<seconds since the epoch at process start>.txt"; empty before installation.
QString getRunLogPath();
