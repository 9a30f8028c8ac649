#pragma once

#include "model/connection/SQLiteConnection.h"
#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class SQLiteDataSource;

/// A transaction on a local database file. It takes the file's write lock when it begins.
class SQLiteDAOTransaction : public DAOTransaction
{
public:
    static constexpr auto NAME = "SQLiteDAOTransaction"_L1;

    SQLiteDAOTransaction(SQLiteDataSource& dataSource, const QString& name, const Ref<SqlQueue>& queue);

    SQLiteConnection& connection() { return m_connection; }

    /// Runs `statements` in order, and keeps all of them or none.
    void write(QList<SqlStatement> statements, Answer answer);

private:
    void openDefault() override;
    void ask(Step step, Answer answer) override;
    void begin(Answer answer);
    void checkpoint(Answer answer);
    void commit(Answer answer);
    void run(std::function<void(SqlConnection&)> work, Answer answer);

    QString m_path;
    QByteArray m_key;
    bool m_sync;
    SQLiteConnection m_connection;
};

} // namespace tarvello
