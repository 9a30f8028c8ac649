#pragma once

#include "platform/mvc/Command.h"

namespace tarvello {

/// The view's step of the start-up. It has nothing to do, because each screen brings its mediator when it is activated.
class PrepareViewCommand : public Command
{
public:
    static constexpr auto NAME = "PrepareViewCommand"_L1;

    void execute(const Notification&) override {}
};

} // namespace tarvello
