#pragma once

#include "model/events/ModelErrorEvent.h"
#include "model/events/ModelEvent.h"
#include "platform/events/EventDispatcher.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace tarvello {

class BaseDataSource;
class DAOTransaction;

/// The transaction that a request runs on; none means the data source's default one.
using Txn = Ref<DAOTransaction>;

/// One unit of work on a data source, with a connection of its own. It lives until the store has answered all that was
/// asked on it, also when its caller lets go earlier.
///
/// A named transaction that fails in any way rolls itself back and reports "transactionerror". From then on it runs
/// nothing: its writes are dropped unanswered, but for the one that failed, and the records it created count as never
/// stored. The default transaction only carries requests, each of which stands by itself.
class DAOTransaction : public EventDispatcher, public std::enable_shared_from_this<DAOTransaction>
{
public:
    static constexpr auto NAME = "DAOTransaction"_L1;
    static constexpr auto DEFAULT = "default"_L1;

    /// The name given, followed by the time of binding.
    QString name() const { return m_name; }
    bool inTransaction() const { return m_state == State::Running; }
    bool isDefault() const { return m_default; }
    bool isRolledBack() const { return !m_default && m_state == State::RolledBack; }
    bool belongsTo(const BaseDataSource& dataSource) const;

    /// Makes this its data source's default transaction; "transactionopen" or "transactionerror" follows.
    void connect();

    void beginTxn();

    /// "transactioncheckpoint" confirms that everything asked before it has been applied.
    void checkpointTxn();

    /// Commits once the writes asked so far have succeeded; "transactioncommit" or "transactionerror" follows.
    void commitTxn();

    /// Dispatches an empty "transactionerror" before it returns, and "transactionrollback" once the store confirms.
    /// Asks nothing of the store when the transaction has ended or its commit has been sent.
    void rollbackTxn();

    void txnReady();

    /// Runs `next` once every write asked on this transaction so far has been answered and its answer heard: at once
    /// when none is on its way, and otherwise from the event loop. The answers of one connection come in turn.
    void afterWritesSoFar(std::function<void()> next);

    /// What the data source's `requestFilter` makes of `request`.
    QString filtered(const QString& request) const;

protected:
    enum class Step { Begin, Checkpoint, Commit, Rollback };
    using Answer = std::function<void(const std::optional<StoreError>&)>;

    DAOTransaction(BaseDataSource& dataSource, const QString& name);

    virtual void openDefault() = 0;

    /// Answers later. A named transaction's connection is closed before a commit or rollback is confirmed.
    virtual void ask(Step step, Answer answer) = 0;

    /// Reports the store's failure, after rolling a named transaction back.
    void fail(const StoreError& error);

private:
    friend class Delegate;
    friend class UpdateDelegate;

    enum class State { Bound, Running, AwaitingWrites, Committing, Committed, RolledBack };

    bool acceptsRequests() const { return m_default || m_state == State::Running; }
    void askFor(Step step, QLatin1StringView confirmation);
    void commitWhenWritten();
    void writeAnswered();
    void runAnswered();
    void undo(bool reportFailure);
    void confirm(QLatin1StringView type);
    void sendError(const StoreError& error);
    void traceStep(QLatin1StringView type, const QString& text = {}) const;

    QPointer<BaseDataSource> m_dataSource;
    QString m_name;
    State m_state = State::Bound;
    bool m_default = false;
    bool m_writeFailed = false;
    int m_pendingWrites = 0;
    quint64 m_writesAsked = 0;
    quint64 m_writesAnswered = 0;
    std::vector<std::pair<quint64, std::function<void()>>> m_afterWrites; ///< By the count of writes they wait for.
    QList<Ref<BaseVO>> m_created;
};

} // namespace tarvello
