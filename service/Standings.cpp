#include "service/Standings.h"

#include "platform/amf/AmfPacket.h"
#include "service/RecordMethod.h"

#include <mutex>

namespace tarvello {
namespace {

/// Every official's device has a few logins at most; past this many the standings begin again.
constexpr size_t MOST_OFFICIALS = 10'000;

/// What the decoder may spend on a packet that is looked at for its writes, far more than a device's small ones take.
constexpr qint64 MOST_DECODED = 256 << 10;

bool isWrite(const QString& target)
{
    constexpr auto VERSION_PREFIX = "v1/"_L1;
    if (!target.startsWith(VERSION_PREFIX))
        return false;
    const QString name = target.sliced(VERSION_PREFIX.size());
    if (const RecordMethod* method = RecordMethod::find(name))
        return method->writes;
    const QString service = name.section(u'/', 0, 0);
    const QString method = name.section(u'/', 1);
    return service == u"TransactionService"
           || (service == u"SecurityService"
               && (method == u"login" || method == u"register" || method == u"logout" || method == u"setClient"
                   || method == u"createAccount"));
}

} // namespace

void Standings::learn(const QString& token, bool official)
{
    if (token.isEmpty() || official == isOfficial(token))
        return;
    const std::unique_lock lock(m_mutex);
    if (!official) {
        m_officials.erase(token);
        return;
    }
    if (m_officials.size() >= MOST_OFFICIALS)
        m_officials.clear();
    m_officials.insert(token);
}

bool Standings::isOfficial(const QString& token) const
{
    const std::shared_lock lock(m_mutex);
    return m_officials.contains(token);
}

bool Standings::writes(QByteArrayView packet)
{
    try {
        const AmfPacket decoded = AmfPacket::decode(packet, MOST_DECODED);
        return std::ranges::any_of(decoded.messages, [](const AmfMessage& call) { return isWrite(call.target); });
    } catch (const AmfError&) {
        return false;
    }
}

} // namespace tarvello
