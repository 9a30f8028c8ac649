#include "model/delegate/AMFPHPDelegates.h"

#include "model/transaction/AMFPHPDAOTransaction.h"

#include <limits>

namespace tarvello {

void AMFPHPSelectDelegate::send(Statement call)
{
    const auto replied = [this, keepAlive = shared_from_this()](const AmfValue& reply) { succeed(reply); };
    const auto failed = [this](const StoreError& error) { fail(error); };
    transaction<AMFPHPDAOTransaction>().connection().send(call.text, std::move(call.parameters),
                                                          {.replied = replied, .refused = failed, .lost = failed});
}

void AMFPHPUpdateDelegate::send(std::vector<Statement> calls)
{
    m_calls = std::move(calls);
    sendNext();
}

void AMFPHPUpdateDelegate::sendNext()
{
    auto& txn = transaction<AMFPHPDAOTransaction>();
    Statement& call = m_calls.at(m_sent++);
    txn.connection().send(txn.filtered(call.text), std::move(call.parameters),
                          {.replied = [this, keepAlive = shared_from_this()](const AmfValue& reply) { replied(reply); },
                           .refused = [this](const StoreError& fault) { fail(fault); },
                           .lost = [this](const StoreError& loss) { reportFailure(loss); }});
}

void AMFPHPUpdateDelegate::replied(const AmfValue& reply)
{
    if (transaction().isRolledBack())
        return succeed();

    // A write of one field answers the version that the device sent, so that a copy that was behind stays behind; of
    // two writes of one record under way, its answer may come after the other's newer one.
    const qint64 version = reply.toWholeNumber().value_or(0);
    if (version > 0 && version <= std::numeric_limits<quint32>::max())
        entity()->version = std::max(entity()->version, quint32(version));
    else if (!takeVersions(reply))
        m_results.push_back(reply);

    if (m_sent < m_calls.size())
        sendNext();
    else
        succeed(std::move(m_results));
}

// A device that took no version from the answer to a write of many records would refuse its own next write of them.
// The records of a check-in are not stamped, and travel with the request.
bool AMFPHPUpdateDelegate::takeVersions(const AmfValue& reply) const
{
    if (!reply.isObject() || !reply.className().isEmpty())
        return false;
    QHash<QString, quint32> versions;
    for (const auto& [uid, number] : reply.object().members) {
        const qint64 version = number.toWholeNumber().value_or(0);
        if (version <= 0 || version > std::numeric_limits<quint32>::max())
            return false;
        versions.insert(uid, quint32(version));
    }
    bool taken = false;
    for (const auto& record : written() + request().checkIns + QList{entity()}) {
        if (const auto version = versions.constFind(record->uid()); version != versions.constEnd()) {
            record->version = std::max(record->version, *version);
            taken = true;
        }
    }
    return taken;
}

} // namespace tarvello
