/*
 * Carries each step of a transaction as a remote call on a connection of its own. The step's
 * method name is joined to the service path and sent, and a reply, refusal or loss ends in one
 * settle function that passes the result on. A named transaction also gives up its connection
 * there once it is over.
 */
#include "model/transaction/AMFPHPDAOTransaction.h"

#include "model/datasource/BaseDataSource.h"

#include <array>

namespace tarvello {

AMFPHPDAOTransaction::AMFPHPDAOTransaction(BaseDataSource& dataSource, const QString& name, QString url)
    : DAOTransaction(dataSource, name)
    , m_url(std::move(url))
    , m_service(dataSource.version() + "TransactionService/")
{
    m_connection.open(m_url);
    m_connection.addEventListener<ModelErrorEvent>(ModelErrorEvent::CONNECTION_ERROR, &m_connection,
                                                   [this](const ModelErrorEvent& error) { connectionLost(error); });
}

// The default transaction is begun and never committed, so the service is asked to commit each call by itself.
void AMFPHPDAOTransaction::openDefault()
{
    m_connection.autocommit = true;
    dispatchEvent(ModelEvent(ModelEvent::TRANSACTION_OPEN));
    beginTxn();
}

void AMFPHPDAOTransaction::ask(Step step, Answer answer)
{
    // Indexed by Step, so the order must follow the enum: Step::Commit is 2 and picks
    // "commitTransaction".
    static constexpr std::array METHODS{"beginTransaction", "checkPointTransaction", "commitTransaction",
                                        "rollBackTransaction"};
    const QString method = m_service + METHODS.at(size_t(step));

    // After a failed commit the rollback still needs the connection.
    const auto settle = [this, step, answer = std::move(answer)](const std::optional<StoreError>& error) {
        if (!isDefault() && (step == Step::Rollback || (step == Step::Commit && !error)))
            m_connection.disconnectFromService();
        answer(error);
    };
    // The rollback bypasses the request filter; the other three steps go through it.
    m_connection.send(
        step == Step::Rollback ? method : filtered(method), {nullptr},
        {.replied = [settle](const AmfValue&) { settle(std::nullopt); }, .refused = settle, .lost = settle});
}

void AMFPHPDAOTransaction::connectionLost(const ModelErrorEvent& error)
{
    // A lost connection fails a named transaction; the default one keeps its state.
    if (!isDefault())
        fail(RemoteConnection::failureOf(error.code, error.message));
}

} // namespace tarvello
