#pragma once

#include "platform/base/Ref.h"
#include "platform/events/Event.h"

namespace tarvello {

class UserVO;

/// A refused login or registration, or a connection lost during a security call.
class SecurityErrorEvent : public Event
{
public:
    static constexpr auto FAILED = "failed"_L1;

    SecurityErrorEvent(QString type, Ref<UserVO> user, QString code = {}, QString message = {},
                       Ref<UserVO> applicant = nullptr)
        : Event(std::move(type))
        , user(std::move(user))
        , code(std::move(code))
        , message(std::move(message))
        , applicant(std::move(applicant))
    {
    }

    Ref<UserVO> user;
    QString code;
    QString message;

    /// As in `SecurityEvent`. None for a lost connection, which ends every pending login and registration.
    Ref<UserVO> applicant;
};

} // namespace tarvello
