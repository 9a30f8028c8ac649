#include "model/delegate/AMFPHPDelegates.h"

#include "model/transaction/AMFPHPDAOTransaction.h"

#include <algorithm>
#include <limits>

namespace tarvello {

void AMFPHPSelectDelegate::send(Statement call)
{
    const auto replied = [this, keepAlive = shared_from_this()](const AmfValue& reply) { succeed(reply); };
    const auto failed = [this](const StoreError& error) { fail(error); };
    transaction<AMFPHPDAOTransaction>().connection().send(call.text, std::move(call.parameters),
                                                          {.replied = replied, .refused = failed, .lost = failed});
}

// A device sends its writes before it hears the answers to the earlier ones, and the service refuses a whole write
// that carries a version older than the stored one. So a whole write of records that another write is still changing
// waits, and goes with the version that the answer gave: a device's own writes in a row never refuse each other.
void AMFPHPUpdateDelegate::send(std::vector<Statement> calls)
{
    m_calls = std::move(calls);
    for (const auto& record : written())
        m_needs.insert(record->uid());
    m_holds = m_needs;
    for (const auto& record : request().checkIns)
        m_holds.insert(record->uid());
    if (m_needs.isEmpty() && entity())
        m_holds.insert(entity()->uid());
    m_place = transaction<AMFPHPDAOTransaction>().writesUnderWay().enter(m_holds, m_needs,
                                                                         [this, keepAlive = shared_from_this()] {
                                                                             if (transaction().isRolledBack())
                                                                                 return fail(notRunningError());
                                                                             sendNext();
                                                                         });
}

void AMFPHPUpdateDelegate::sendNext()
{
    auto& txn = transaction<AMFPHPDAOTransaction>();
    Statement& call = m_calls.at(m_sent++);
    m_carried.clear();
    AmfList parameters = std::move(call.parameters);
    for (AmfValue& parameter : parameters)
        parameter = withVersions(parameter);
    txn.connection().send(txn.filtered(call.text), std::move(parameters),
                          {.replied = [this, keepAlive = shared_from_this()](const AmfValue& reply) { replied(reply); },
                           .refused =
                               [this](const StoreError& fault) {
                                   m_place.leave();
                                   fail(fault);
                               },
                           .lost =
                               [this](const StoreError& loss) {
                                   m_place.leave();
                                   reportFailure(loss);
                               }});
}

// The transfer records were made when the write was asked; the whole ones among them now carry the versions that the
// device's own writes were answered meanwhile. The versions that go are kept, to match them with the answer.
AmfValue AMFPHPUpdateDelegate::withVersions(const AmfValue& value)
{
    if (value.isList()) {
        AmfList list;
        list.reserve(value.list().size());
        for (const AmfValue& item : value.list())
            list.push_back(withVersions(item));
        return list;
    }
    if (!value.isObject() || !value.has("version"))
        return value;
    const QString uid = value["uid"].toText();
    const qint64 sent = value["version"].toWholeNumber().value_or(-1);
    if (!m_holds.contains(uid) || sent < 0 || sent > std::numeric_limits<quint32>::max())
        return value;
    const quint32 version = m_needs.contains(uid)
                                ? transaction<AMFPHPDAOTransaction>().writesUnderWay().current(uid, quint32(sent))
                                : quint32(sent);
    m_carried.insert(uid, version);
    if (version == sent)
        return value;
    AmfObject object = value.object();
    object.set(u"version"_s, version);
    return object;
}

void AMFPHPUpdateDelegate::replied(const AmfValue& reply)
{
    if (transaction().isRolledBack()) {
        m_place.leave();
        return succeed();
    }

    // A write of one field answers the version that the device sent, so that a copy that was behind stays behind; of
    // two writes of one record under way, its answer may come after the other's newer one.
    const qint64 version = reply.toWholeNumber().value_or(0);
    if (version > 0 && version <= std::numeric_limits<quint32>::max())
        takeVersion(entity(), quint32(version));
    else if (!takeVersions(reply))
        m_results.push_back(reply);

    if (m_sent < m_calls.size())
        return sendNext();
    m_place.leave();
    succeed(std::move(m_results));
}

void AMFPHPUpdateDelegate::takeVersion(const Ref<BaseVO>& record, quint32 version)
{
    record->version = std::max(record->version, version);
    if (const auto carried = m_carried.constFind(record->uid()); carried != m_carried.constEnd())
        transaction<AMFPHPDAOTransaction>().writesUnderWay().answer(record->uid(), *carried, version);
}

// A device that took no version from the answer to a write of many records would refuse its own next write of them.
// The records of a check-in are not stamped, and travel with the request.
bool AMFPHPUpdateDelegate::takeVersions(const AmfValue& reply)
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
            takeVersion(record, *version);
            taken = true;
        }
    }
    return taken;
}

} // namespace tarvello
