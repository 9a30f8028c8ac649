#pragma once

#include "platform/mvc/Command.h"

namespace tarvello {

/// Binds each request's notification to the command that serves it.
class PrepareControllerCommand : public Command
{
public:
    static constexpr auto NAME = "PrepareControllerCommand"_L1;

    void execute(const Notification& notification) override;
};

} // namespace tarvello
