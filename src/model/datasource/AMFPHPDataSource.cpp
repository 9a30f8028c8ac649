/*
 * Keeps a default transaction for ordinary requests and binds others by name, each set up in
 * `bind` with the same URL, a token source, the shared record of writes and any timeout set so
 * far. The default transaction is owned here, while the list of bound ones holds weak pointers: it
 * lets a new timeout or the destructor reach those still alive without prolonging the life of the
 * rest.
 */
#include "model/datasource/AMFPHPDataSource.h"

#include "model/transaction/AMFPHPDAOTransaction.h"

namespace tarvello {

AMFPHPDataSource::AMFPHPDataSource(QString name, QString url, QString version)
    : AppDataSource(std::move(name), std::move(version))
    , m_url(std::move(url))
{
}

// An unanswered call keeps its transaction alive, so the connections have to be closed.
AMFPHPDataSource::~AMFPHPDataSource()
{
    for (const auto& bound : m_bound) {
        if (const auto transaction = bound.lock())
            transaction->connection().disconnectFromService();
    }
}

bool AMFPHPDataSource::isConnected() const
{
    return m_transaction && m_transaction->connection().isOpen();
}

Txn AMFPHPDataSource::transaction() const
{
    return m_transaction;
}

void AMFPHPDataSource::open()
{
    m_transaction = bind(DAOTransaction::DEFAULT);
    m_transaction->connect();
    sendEvent(ModelEvent::DATABASE_OPEN);
}

Txn AMFPHPDataSource::bindTransaction(const QString& name)
{
    return bind(name);
}

void AMFPHPDataSource::setCallTimeout(std::chrono::milliseconds timeout)
{
    m_callTimeout = timeout;
    for (const auto& bound : m_bound) {
        if (const auto transaction = bound.lock())
            transaction->connection().timeout = timeout;
    }
}

void AMFPHPDataSource::clearTokens()
{
    AppDataSource::clearTokens();
    refresh_token.clear();
}

Ref<AMFPHPDAOTransaction> AMFPHPDataSource::bind(const QString& name)
{
    auto transaction = std::make_shared<AMFPHPDAOTransaction>(*this, name, m_url);
    // Reads the token each time it is asked for, so a login or `clearTokens` after binding takes
    // effect on existing connections.
    transaction->connection().tokenProvider = [this] { return token; };
    transaction->shareWritesUnderWay(m_writes);
    if (m_callTimeout)
        transaction->connection().timeout = *m_callTimeout;
    // Forgets transactions that no longer exist, or the list would grow with each one bound.
    std::erase_if(m_bound, [](const auto& bound) { return bound.expired(); });
    m_bound.push_back(transaction);
    return transaction;
}

} // namespace tarvello
