#pragma once

#include "platform/mvc/Command.h"

namespace tarvello {

/// Starts everything that needs no screen: the configuration, the commands, the data sources and the proxies.
///
/// An error in a step ends the start-up and reaches the sender. A data source that cannot be opened is told as
/// "applicationerror", but never before the event loop turns: whoever shows errors only has to register its mediator
/// before it returns to the loop.
class StartupCommand : public MacroCommand
{
public:
    static constexpr auto NAME = "StartupCommand"_L1;

    StartupCommand();
};

} // namespace tarvello
