#pragma once

#include "platform/mvc/Command.h"

namespace tarvello {

/// Makes every list of each refreshable data source due, and reads the top-level lists that were loaded at once.
class RefreshModelCommand : public Command
{
public:
    static constexpr auto NAME = "RefreshModelCommand"_L1;

    void execute(const Notification& notification) override;
};

} // namespace tarvello
