#pragma once

#include "model/delegate/Delegate.h"

namespace tarvello {

/// Runs one fetch, which ends in "daoget" or "daoerror" and tells its transaction nothing.
class SelectDelegate : public Delegate
{
public:
    using Delegate::Delegate;

    void execute(Statement statement)
    {
        if (!admit())
            return;
        statement.text = transaction().filtered(statement.text);
        send(std::move(statement));
    }

protected:
    virtual void send(Statement statement) = 0;

    /// Rows read inside a transaction that has since been rolled back may no longer exist.
    void succeed(AmfValue rows)
    {
        if (transaction().isRolledBack())
            fail(notRunningError());
        else
            sendEvent(ModelEvent::DAO_GET, std::move(rows));
    }

    void fail(const StoreError& error) override { sendErrorEvent(error); }
};

} // namespace tarvello
