#pragma once

#include "platform/amf/AmfPacket.h"

namespace tarvello {

using namespace Qt::StringLiterals;

/// Why the service will not do what was asked. The message reaches the user as it is.
class Refusal : public std::runtime_error
{
public:
    static constexpr auto BAD_CALL = "BadCall"_L1;
    static constexpr auto NOT_LOGGED_IN = "NotLoggedIn"_L1;
    static constexpr auto TOO_MANY_ATTEMPTS = "TooManyAttempts"_L1;
    static constexpr auto NOT_ALLOWED = "NotAllowed"_L1;
    static constexpr auto LOCKED = "Locked"_L1;
    static constexpr auto MISSING = "Missing"_L1;
    static constexpr auto DELETED = "Deleted"_L1;
    static constexpr auto CONFLICT = "Conflict"_L1;
    /// The record was changed or deleted after the version that the device sent, which has not seen it.
    static constexpr auto STALE = "Stale"_L1;
    static constexpr auto NO_TRANSACTION = "NoTransaction"_L1;
    static constexpr auto NO_GATEWAY = "NoGateway"_L1;
    static constexpr auto FAILED = "Failed"_L1;

    Refusal(QLatin1StringView code, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_code(code)
    {
    }

    AmfFault fault() const { return {m_code, QString::fromUtf8(what())}; }

private:
    QLatin1StringView m_code;
};

} // namespace tarvello
