#pragma once

#include "meetmodel/controller/command/DataSourceCommand.h"

namespace tarvello {

/// Builds and opens the data sources that the configuration enables, and registers the proxies. A source enters the
/// registry once it is open; open or failed, "modelchanged" follows.
class PrepareModelCommand : public DataSourceCommand
{
public:
    static constexpr auto NAME = "PrepareModelCommand"_L1;

    void execute(const Notification& notification) override;

private:
    void open(const Ref<AppDataSource>& source, bool allowRefresh);
    void opened(const Ref<AppDataSource>& source) override;
    void failed(const Ref<AppDataSource>& source, const ModelErrorEvent& error) override;
};

} // namespace tarvello
