#pragma once

#include "platform/mvc/Facade.h"

namespace tarvello {

/// The one facade of the run.
class ApplicationFacade : public Facade
{
public:
    static ApplicationFacade& getInstance();

    /// Ends the run: closes the data sources while Qt is still there to do it.
    static void shutDown();

    /// Runs the whole start-up. The data sources are built and the proxies registered when it returns.
    void startup(QObject* application);
};

} // namespace tarvello
