/*
 * Turns each step and write into a job on the queue it was given and passes the outcome to the
 * answer. Everything goes through run, which closes a named transaction's database when a job
 * throws. Opening belongs to begin for a named transaction and to openDefault for the default one;
 * commit closes the database again. Jobs carry copies of the path, key and statements, so they
 * need nothing from the transaction object when they run.
 */
#include "model/transaction/SQLiteDAOTransaction.h"

#include "model/datasource/SQLiteDataSource.h"

namespace tarvello {

SQLiteDAOTransaction::SQLiteDAOTransaction(SQLiteDataSource& dataSource, const QString& name,
                                           const Ref<SqlQueue>& queue)
    : DAOTransaction(dataSource, name)
    , m_path(dataSource.path())
    , m_key(dataSource.encryptionKey())
    , m_sync(dataSource.isSynchronous())
    , m_connection(queue)
{
}

void SQLiteDAOTransaction::write(QList<SqlStatement> statements, Answer answer)
{
    // The filter sees just the first statement; for a checkpoint that is the SAVEPOINT.
    if (!statements.isEmpty())
        statements.first().text = filtered(statements.first().text);

    const auto work = [statements = std::move(statements), named = !isDefault()](SqlConnection& database) {
        // The database can end a transaction by itself, as on a full disk; what follows must not be committed singly.
        if (named && !database.inTransaction())
            database.close();

        const auto executeAll = [&] {
            for (const SqlStatement& statement : statements)
                database.execute(statement.text, statement.parameters);
        };
        // SQLite already applies a single statement whole or not at all, so just a longer list
        // needs the extra wrapping.
        statements.size() > 1 ? database.atomically(executeAll) : executeAll();
    };
    run(work, std::move(answer));
}

void SQLiteDAOTransaction::openDefault()
{
    run([path = m_path, key = m_key](SqlConnection& database) { database.open(path, key); },
        [this, keepAlive = shared_from_this()](const std::optional<StoreError>& error) {
            if (error)
                fail(*error);
            else
                dispatchEvent(ModelEvent(ModelEvent::TRANSACTION_OPEN));
        });
}

void SQLiteDAOTransaction::ask(Step step, Answer answer)
{
    switch (step) {
    case Step::Begin:
        return begin(std::move(answer));
    case Step::Checkpoint:
        return checkpoint(std::move(answer));
    case Step::Commit:
        return commit(std::move(answer));
    case Step::Rollback:
        // Closing a SQLite connection discards its open transaction, so no ROLLBACK is sent; for
        // the default one the job does nothing and still answers.
        const auto rollBack = [named = !isDefault()](SqlConnection& database) {
            if (named)
                database.close();
        };
        return run(rollBack, std::move(answer));
    }
}

void SQLiteDAOTransaction::begin(Answer answer)
{
    const auto work = [path = m_path, key = m_key, begin = filtered(u"BEGIN IMMEDIATE"_s)](SqlConnection& database) {
        database.open(path, key);
        database.execute(begin);
    };
    run(work, std::move(answer));
}

void SQLiteDAOTransaction::checkpoint(Answer answer)
{
    // Nobody returns to a checkpoint, and every savepoint left open would slow down each later write.
    const auto setSavepoint = [this, answer = std::move(answer)] {
        // Checked again because the transaction may end during the pause; then the checkpoint is
        // dropped without an answer.
        if (inTransaction())
            write({{u"SAVEPOINT checkpoint"_s}, {u"RELEASE checkpoint"_s}}, answer);
    };
    if (m_sync)
        m_connection.afterPause(setSavepoint);
    else
        setSavepoint();
}

void SQLiteDAOTransaction::commit(Answer answer)
{
    // When COMMIT throws, this close is skipped and the one in run undoes the work.
    const auto work = [commit = filtered(u"COMMIT"_s)](SqlConnection& database) {
        database.execute(commit);
        database.close();
    };
    run(work, std::move(answer));
}

// A named transaction is undone where it fails, because later jobs may run before the failure is reported.
void SQLiteDAOTransaction::run(std::function<void(SqlConnection&)> work, Answer answer)
{
    const auto undoingOnFailure = [work = std::move(work), named = !isDefault()](SqlConnection& database) {
        try {
            work(database);
        } catch (...) {
            if (named)
                database.close();
            // Rethrown so that the outcome carries the error to the answer; a swallowed one would
            // look like success.
            throw;
        }
        return SqlResult();
    };
    m_connection.post(undoingOnFailure, [answer = std::move(answer)](const SqlQueue::Outcome& outcome) {
        answer(SQLiteConnection::errorOf(outcome));
    });
}

} // namespace tarvello
