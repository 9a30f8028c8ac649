#pragma once

#include "model/delegate/Delegate.h"

namespace tarvello {

/// Runs the statements of one write in order. It ends in "transactionready" and one "daoupdate", or in the rollback
/// of its transaction and one "daoerror"; in a transaction that is rolled back meanwhile it ends in silence.
class UpdateDelegate : public Delegate
{
public:
    using Delegate::Delegate;
    ~UpdateDelegate() override;

    /// Sets `lastUpdated` to now. A record that had none loses it again unless this write is kept.
    void stamp(const Ref<BaseVO>& record);

    /// The records stamped, in turn.
    const QList<Ref<BaseVO>>& written() const { return m_written; }

    void setStatement(QString text, AmfList parameters = {});
    void execute();

protected:
    virtual void send(std::vector<Statement> statements) = 0;

    /// Whether the default transaction, too, is told of each outcome.
    virtual bool informsDefault() const = 0;

    void succeed(AmfValue result = {});
    void fail(const StoreError& error) override;

    /// A failure that leaves the transaction to find out for itself.
    void reportFailure(const StoreError& error);

private:
    void settle();
    void unstamp();

    std::vector<Statement> m_statements;
    QList<Ref<BaseVO>> m_created;
    QList<Ref<BaseVO>> m_written;
    bool m_pending = false;
};

} // namespace tarvello
