#pragma once

#include "model/transaction/DAOTransaction.h"
#include "platform/mvc/Command.h"

namespace tarvello {

/// A change of several saves that is stored whole or not at all, in one named transaction.
///
/// A step changes records in memory, saves them with `txn()`, and says what follows. The command ends in exactly one of
/// `committed()`, once the store has confirmed the commit, and `failed()`; no step runs after that.
class TransactionCommand : public Command
{
public:
    void execute(const Notification& notification) final;

protected:
    using Step = std::function<void()>;

    struct Failure
    {
        enum Cause {
            Cancelled,
            Raised, ///< A check or a step raised an `Error`.
            Store   ///< A failed save leaves code and message empty: its proxy tells the user why.
        };

        Cause cause;
        QString code;
        QString message;
    };

    /// Checks the request, raising an `Error` to refuse it, and calls `begin`.
    virtual void start(const Notification& notification) = 0;
    virtual void committed() = 0;

    /// After a rollback, takes back some of what the steps did in memory. While it answers that more is left, it is
    /// called again once the screen has had its turn.
    virtual bool undoSome() { return false; }

    /// The rollback has been asked for, and `undoSome` has finished.
    virtual void failed(const Failure& failure) = 0;

    /// Begins the transaction on the data source of `record`.
    void begin(const QString& name, const BaseVO& record, Step first);

    /// Runs `next` when the step's one save has been carried out.
    void afterSave(Step next);

    /// Runs `next` when all that was asked so far has been carried out.
    void afterCheckpoint(Step next);

    /// Runs `next` once the screen has had its turn.
    void afterPause(Step next);

    /// Runs `next` once `other` has ended.
    void afterEndOf(const TransactionCommand& other, Step next);

    /// Commits as soon as the saves that are on their way have succeeded.
    void commit();

    /// Rolls back and ends in `failed`.
    void fail(const Failure& failure);

    const Txn& txn() const { return m_txn; }
    bool isRunning() const { return m_txn && !m_ended; }

private:
    void on(QLatin1StringView type, Step next);
    void run(const Step& step);
    void windDown(const Failure& failure);
    void end();

    Txn m_txn;
    bool m_ended = false;
};

} // namespace tarvello
