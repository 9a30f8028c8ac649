#pragma once

#include "model/transaction/SQLiteDAOTransaction.h"

namespace tarvello {

/// Runs one file of statements in a transaction of its own. It reports "daobatch" once that is committed, or else one
/// "daoerror" that says why, so that a file that cannot be opened or written is named for its reason.
class BatchSQLiteDAO : public QObject, public EventDispatcher
{
public:
    static constexpr auto NAME = "BatchSQLiteDAO"_L1;

    explicit BatchSQLiteDAO(SQLiteDataSource& dataSource);

    /// Runs the text of each `statement` child of the root, in order. A document that is not well formed runs nothing.
    void processXML(const QByteArray& document);

    void setStatement(const QString& text, const QVariantList& parameters = {});
    void execute();

private:
    void runStatements();
    void succeed();
    void fail(const ModelErrorEvent& error);

    Ref<SQLiteDAOTransaction> m_transaction;
    QList<SqlStatement> m_statements;
    StoreError m_error;
};

} // namespace tarvello
