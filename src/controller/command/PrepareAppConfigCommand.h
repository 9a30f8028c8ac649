#pragma once

#include "platform/mvc/Command.h"

namespace tarvello {

/// Fills the configuration with the values of the run and the deployment's settings.
class PrepareAppConfigCommand : public Command
{
public:
    static constexpr auto NAME = "PrepareAppConfigCommand"_L1;

    void execute(const Notification& notification) override;
};

} // namespace tarvello
