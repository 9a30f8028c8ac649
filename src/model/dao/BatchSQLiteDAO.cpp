#include "model/dao/BatchSQLiteDAO.h"

#include "model/datasource/SQLiteDataSource.h"
#include "platform/base/Trace.h"
#include "platform/events/Callbacks.h"

#include <QXmlStreamReader>

namespace tarvello {

BatchSQLiteDAO::BatchSQLiteDAO(SQLiteDataSource& dataSource)
    : m_transaction(as<SQLiteDAOTransaction>(dataSource.bindTransaction(u"Batch"_s)))
{
}

void BatchSQLiteDAO::processXML(const QByteArray& document)
{
    QXmlStreamReader xml(document);
    xml.readNextStartElement();
    while (xml.readNextStartElement()) {
        if (xml.name() == u"statement")
            setStatement(xml.readElementText(QXmlStreamReader::SkipChildElements));
        else
            xml.skipCurrentElement();
    }
    if (!xml.hasError())
        return execute();

    trace(NAME, u"processXML"_s, xml.errorString());
    callLater(this, [this] { fail(); });
}

void BatchSQLiteDAO::setStatement(const QString& text, const QVariantList& parameters)
{
    m_statements.append({text, parameters});
}

void BatchSQLiteDAO::execute()
{
    m_transaction->addEventListener(ModelEvent::TRANSACTION_BEGIN, this, &BatchSQLiteDAO::runStatements);
    m_transaction->addEventListener(ModelEvent::TRANSACTION_COMMIT, this, &BatchSQLiteDAO::succeed);
    m_transaction->addEventListener(ModelErrorEvent::TRANSACTION_ERROR, this, &BatchSQLiteDAO::fail);
    m_transaction->beginTxn();
}

void BatchSQLiteDAO::runStatements()
{
    m_transaction->write(m_statements, [transaction = m_transaction](const std::optional<StoreError>& error) {
        if (!error)
            return transaction->commitTxn();
        trace(NAME, u"execute"_s, error->message);
        transaction->rollbackTxn();
    });
}

void BatchSQLiteDAO::succeed()
{
    dispatchEvent(ModelEvent(ModelEvent::DAO_BATCH));
}

void BatchSQLiteDAO::fail()
{
    m_transaction->removeEventListeners(this);
    dispatchEvent(ModelErrorEvent(ModelErrorEvent::DAO_ERROR));
}

} // namespace tarvello
