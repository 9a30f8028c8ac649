#pragma once

#include "meetmodel/controller/command/DataSourceCommand.h"

namespace tarvello {

/// Empties every local database, and then its tree of records. The remote source is left alone.
class CreateDatabaseCommand : public DataSourceCommand
{
public:
    static constexpr auto NAME = "CreateDatabaseCommand"_L1;

    void execute(const Notification& notification) override;

private:
    void opened(const Ref<AppDataSource>& source) override;
    void failed(const Ref<AppDataSource>& source, const ModelErrorEvent& error) override;
};

} // namespace tarvello
