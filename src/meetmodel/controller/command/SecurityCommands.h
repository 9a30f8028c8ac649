#pragma once

#include "platform/mvc/Command.h"

namespace tarvello {

// These hand the request to the security proxy, which sends the outcome.

/// A body that is not a `CredentialsVO` logs in with nothing, so that there is always an answer.
class LoginCommand : public Command
{
public:
    static constexpr auto NAME = "LoginCommand"_L1;

    void execute(const Notification& notification) override;
};

class LogoutCommand : public Command
{
public:
    static constexpr auto NAME = "LogoutCommand"_L1;

    void execute(const Notification& notification) override;
};

/// A body that is not a `CredentialsVO` is ignored.
class RegisterCommand : public Command
{
public:
    static constexpr auto NAME = "RegisterCommand"_L1;

    void execute(const Notification& notification) override;
};

} // namespace tarvello
