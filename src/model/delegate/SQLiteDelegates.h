#pragma once

#include "model/delegate/SelectDelegate.h"
#include "model/delegate/UpdateDelegate.h"

namespace tarvello {

/// Runs one query. No rows give a null result, not an empty list.
class SQLiteSelectDelegate : public SelectDelegate
{
public:
    using SelectDelegate::SelectDelegate;

private:
    void send(Statement query) override;
};

/// Runs statements that stand or fall together, also outside a named transaction.
class SQLiteUpdateDelegate : public UpdateDelegate
{
public:
    static constexpr auto NAME = "SQLiteUpdateDelegate"_L1;

    using UpdateDelegate::UpdateDelegate;

private:
    void send(std::vector<Statement> statements) override;
    bool informsDefault() const override { return false; }
};

} // namespace tarvello
