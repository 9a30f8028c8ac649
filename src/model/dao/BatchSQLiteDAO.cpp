/*
 * Collects statements, from XML or one by one, and runs them in a transaction made for this
 * object. Control then follows the transaction's events: its beginning starts the write, the
 * write's result leads to a commit or a rollback, and the event after that becomes the single
 * report to listeners. Statements have to be set before `execute`, and the object serves one
 * batch.
 */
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
    // Each branch reads up to the end of its child, so the next turn finds the next sibling. The
    // root's own name is not checked.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"statement")
            setStatement(xml.readElementText(QXmlStreamReader::SkipChildElements));
        else
            xml.skipCurrentElement();
    }
    // The loop stops at the root's end and at a syntax error alike, so only this check tells them
    // apart.
    if (!xml.hasError())
        return execute();

    const QString message = xml.errorString();
    trace(NAME, u"processXML"_s, message);
    callLater(this, [this, message] { fail(ModelErrorEvent({}, nullptr, {}, message)); });
}

void BatchSQLiteDAO::setStatement(const QString& text, const QVariantList& parameters)
{
    m_statements.append({text, parameters});
}

void BatchSQLiteDAO::execute()
{
    // The listeners are in place before the transaction begins, so that no outcome is missed.
    m_transaction->addEventListener(ModelEvent::TRANSACTION_BEGIN, this, &BatchSQLiteDAO::runStatements);
    m_transaction->addEventListener(ModelEvent::TRANSACTION_COMMIT, this, &BatchSQLiteDAO::succeed);
    m_transaction->addEventListener(ModelErrorEvent::TRANSACTION_ERROR, this, &BatchSQLiteDAO::fail);
    m_transaction->beginTxn();
}

void BatchSQLiteDAO::runStatements()
{
    // The write may finish after this object is destroyed. The lambda holds the transaction
    // itself, so it is still committed or rolled back, and only the note of the error is skipped.
    const QPointer alive(this);
    m_transaction->write(m_statements, [alive, transaction = m_transaction](const std::optional<StoreError>& error) {
        if (!error)
            return transaction->commitTxn();
        trace(NAME, u"execute"_s, error->message);
        // Kept before the rollback starts, because `fail` reads it when the rollback's event
        // arrives with an empty message.
        if (alive)
            alive->m_error = *error;
        transaction->rollbackTxn();
    });
}

void BatchSQLiteDAO::succeed()
{
    dispatchEvent(ModelEvent(ModelEvent::DAO_BATCH));
}

// A rollback reports no reason of its own: the reason is that of the statement that failed.
void BatchSQLiteDAO::fail(const ModelErrorEvent& error)
{
    // Whatever the transaction announces after this reaches the object no more, which keeps the
    // report to one "daoerror".
    m_transaction->removeEventListeners(this);
    const StoreError reason = error.message.isEmpty() ? m_error : StoreError{error.code, error.message};
    dispatchEvent(ModelErrorEvent(ModelErrorEvent::DAO_ERROR, nullptr, reason.code, reason.message));
}

} // namespace tarvello
