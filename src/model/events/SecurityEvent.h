#pragma once

#include "platform/amf/AmfValue.h"
#include "platform/base/Ref.h"
#include "platform/events/Event.h"

namespace tarvello {

class UserVO;

/// A result of a security data-access object.
class SecurityEvent : public Event
{
public:
    static constexpr auto LOGGED_OUT = "loggedout"_L1;
    static constexpr auto LOGGED_IN = "loggedin"_L1;
    static constexpr auto UPDATED = "updated"_L1;
    static constexpr auto USER_PROFILES = "userprofiles"_L1;
    static constexpr auto ACCOUNT_PROFILES = "accountprofiles"_L1;
    static constexpr auto USERS = "users"_L1;
    static constexpr auto ACCOUNTS = "accounts"_L1;

    explicit SecurityEvent(QString type, Ref<UserVO> user = nullptr, AmfList resultset = {},
                           Ref<UserVO> applicant = nullptr)
        : Event(std::move(type), Bubbles)
        , user(std::move(user))
        , resultset(std::move(resultset))
        , applicant(std::move(applicant))
    {
    }

    Ref<UserVO> user;
    AmfList resultset;

    /// The very record that the answered login or registration was given, which tells several pending ones apart.
    Ref<UserVO> applicant;
};

} // namespace tarvello
