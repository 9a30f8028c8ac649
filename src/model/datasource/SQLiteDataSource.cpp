/*
 * Opens a database file and brings its schema up to date in a chain of steps driven by events.
 * `open` connects the default transaction, `connected` creates the tables, `updateSchema` applies
 * the schema updates, and `reportOpen` tells the listeners. `recreateDB` drops the tables first
 * and then joins the chain at `createTables`. A failure at any step ends the chain with
 * "databaseerror".
 */
#include "model/datasource/SQLiteDataSource.h"

#include "model/dao/BatchSQLiteDAO.h"
#include "model/dao/DDLSQLiteDAO.h"
#include "model/transaction/SQLiteDAOTransaction.h"
#include "platform/base/Folders.h"
#include "platform/events/Callbacks.h"
#include "platform/sql/SqlKey.h"

#include <QDir>
#include <QFile>

namespace tarvello {

// The key is derived from `m_path`, so that field has to stay declared before `m_encryptionKey` in
// the class.
SQLiteDataSource::SQLiteDataSource(QString name, const QString& filename, bool sync, bool encrypt,
                                   const QString& password)
    : AppDataSource(std::move(name))
    , m_path(QDir(Folders::storage()).filePath(filename))
    , m_sync(sync)
    , m_encryptionKey(encrypt ? deriveSqlKey(m_path, password) : QByteArray())
    , m_queue(std::make_shared<SqlQueue>(sync ? SqlQueue::Synchronous : SqlQueue::Asynchronous))
{
}

SQLiteDataSource::~SQLiteDataSource() = default;

void SQLiteDataSource::open()
{
    m_transaction = bindTransaction(DAOTransaction::DEFAULT);
    m_transaction->addEventListener(ModelEvent::TRANSACTION_OPEN, this, &SQLiteDataSource::connected);
    m_transaction->addEventListener(ModelErrorEvent::TRANSACTION_ERROR, this, &SQLiteDataSource::reportError);
    m_transaction->connect();
}

Txn SQLiteDataSource::bindTransaction(const QString& name)
{
    // All transactions of the source share one queue, which is what puts their statements in a
    // common order.
    return std::make_shared<SQLiteDAOTransaction>(*this, name, m_queue);
}

void SQLiteDataSource::recreateDB()
{
    runFile(DROP_TABLES, &SQLiteDataSource::createTables);
}

void SQLiteDataSource::connected()
{
    m_connected = true;
    // Connecting is over, so neither listener is needed. From here on the runners made by `start`
    // report the failures of the schema steps.
    m_transaction->removeEventListeners(this);
    createTables();
}

/// Makes the object for one schema step, which leads to `next` or to "databaseerror" and is then deleted.
template <class Runner>
Runner& SQLiteDataSource::start(Step next)
{
    auto* runner = new Runner(*this);
    runner->setParent(this);
    // Success and failure both delete the runner, and `deleteLater` puts that off until the event
    // loop, so the runner outlives the dispatch that is still calling its listeners.
    runner->addEventListener(ModelEvent::DAO_BATCH, runner, &QObject::deleteLater);
    runner->addEventListener(ModelErrorEvent::DAO_ERROR, runner, &QObject::deleteLater);
    runner->addEventListener(ModelEvent::DAO_BATCH, this, next);
    runner->addEventListener(ModelErrorEvent::DAO_ERROR, this, &SQLiteDataSource::reportError);
    return *runner;
}

void SQLiteDataSource::createTables()
{
    runFile(CREATE_TABLES, &SQLiteDataSource::updateSchema);
}

void SQLiteDataSource::updateSchema()
{
    start<DDLSQLiteDAO>(&SQLiteDataSource::reportOpen).applySchemaUpdates();
}

void SQLiteDataSource::reportOpen()
{
    sendEvent(ModelEvent::DATABASE_OPEN);
}

void SQLiteDataSource::reportError(const ModelErrorEvent& error)
{
    sendErrorEvent(ModelErrorEvent::DATABASE_ERROR, error.code, error.message);
}

void SQLiteDataSource::runFile(const QString& name, Step next)
{
    QFile file(QDir(Folders::packaged()).filePath(name));
    if (file.open(QIODevice::ReadOnly))
        return start<BatchSQLiteDAO>(next).processXML(file.readAll());

    const QString message = "Cannot read " + file.fileName() + ": " + file.errorString();
    // Reported from the event loop, so that the caller hears of an unreadable file after its call
    // has returned, as with other outcomes. The message is captured by value because `file` is
    // gone by then.
    callLater(this, [this, message] { sendErrorEvent(ModelErrorEvent::DATABASE_ERROR, {}, message); });
}

} // namespace tarvello
