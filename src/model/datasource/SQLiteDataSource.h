#pragma once

#include "model/dao/SchemaUpdates.h"
#include "model/datasource/AppDataSource.h"

namespace tarvello {

class SqlQueue;

/// A database file in the storage folder as a data source. Opening it creates the tables and updates an older file.
///
/// A synchronous source runs its statements inside the call and an asynchronous one on a thread of its own, but both
/// report later, from the event loop, in order. While a named transaction is open, all other requests wait for its end.
class SQLiteDataSource : public AppDataSource
{
public:
    static constexpr auto NAME = "SQLiteDataSource"_L1;
    static constexpr auto CREATE_TABLES = "data/createtables.xml"_L1;
    static constexpr auto DROP_TABLES = "data/droptables.xml"_L1;

    SQLiteDataSource(QString name, const QString& filename, bool sync = true, bool encrypt = false,
                     const QString& password = {});
    ~SQLiteDataSource() override;

    bool isLocal() const override { return true; }
    bool isConnected() const override { return m_connected; }
    Txn transaction() const override { return m_transaction; }
    void open() override;
    Txn bindTransaction(const QString& name) override;
    void recreateDB() override;

    QString path() const { return m_path; }
    bool isSynchronous() const { return m_sync; }

    /// Empty for a file that is not encrypted.
    QByteArray encryptionKey() const { return m_encryptionKey; }

    SchemaUpdates schemaUpdates;

private:
    using Step = void (SQLiteDataSource::*)();

    void connected();
    void createTables();
    void updateSchema();
    void reportOpen();
    void reportError(const ModelErrorEvent& error);
    void runFile(const QString& name, Step next);

    template <class Runner>
    Runner& start(Step next);

    QString m_path;
    bool m_sync;
    QByteArray m_encryptionKey;
    bool m_connected = false;
    Txn m_transaction;
    Ref<SqlQueue> m_queue;
};

} // namespace tarvello
