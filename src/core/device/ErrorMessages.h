#pragma once

#include <QObject>

namespace ErrorMessages {
Q_NAMESPACE

// Third argument of onOperationAlert: what the alert box shows after the message.
enum ExtraMessage : int
{
    NoExtraMessage = 0,
    CleanCartridgePins = 1,
};
Q_ENUM_NS(ExtraMessage)

} // namespace ErrorMessages

Q_DECLARE_METATYPE(ErrorMessages::ExtraMessage)
