#pragma once

#include "meetmodel/model/vo/UserVO.h"

namespace tarvello {

/// What a login or a registration hands to the security proxy.
struct CredentialsVO
{
    explicit CredentialsVO(const OptionalText& username = {}, OptionalText password = {}, OptionalText profile = {})
        : password(std::move(password))
        , profile(std::move(profile))
    {
        user->username = username;
    }

    Ref<UserVO> user = UserVO::create();
    OptionalText password;
    OptionalText profile; ///< The uid of the role profile chosen; "" or unset for none.
};

} // namespace tarvello
