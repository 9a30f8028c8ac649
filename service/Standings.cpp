#include "service/Standings.h"

#include "platform/amf/AmfPacket.h"
#include "service/RecordMethod.h"

#include <mutex>
#include <string_view>

namespace tarvello {
namespace {

/// Past this many logins the standings begin again.
constexpr size_t MOST_LOGINS = 20'000;

/// Every call's target begins so.
constexpr std::string_view VERSION_PREFIX = "v1/";

bool isWrite(const QString& target)
{
    const QString name = target.sliced(qsizetype(VERSION_PREFIX.size()));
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
    if (token.isEmpty())
        return;
    {
        const std::shared_lock lock(m_mutex);
        const auto known = m_officials.find(token);
        if (known != m_officials.end() && known->second == official)
            return;
    }
    const std::unique_lock lock(m_mutex);
    if (m_officials.size() >= MOST_LOGINS)
        m_officials.clear();
    m_officials[token] = official;
}

bool Standings::ranksAhead(const QString& token) const
{
    const std::shared_lock lock(m_mutex);
    const auto known = m_officials.find(token);
    return known == m_officials.end() || known->second;
}

// Each call's target is a text of the packet's envelope, after its length in two bytes, and is found without decoding
// the values: a packet that costs much to decode costs the loop no more than its size. A value that looks like the
// target of a write ranks its request ahead, as a write would.
bool Standings::writes(QByteArrayView packet)
{
    const std::string_view bytes(packet.data(), size_t(packet.size()));
    for (size_t at = bytes.find(VERSION_PREFIX); at != std::string_view::npos;
         at = bytes.find(VERSION_PREFIX, at + 1)) {
        if (at < 2)
            continue;
        const size_t length = size_t(uchar(bytes[at - 2])) << 8 | uchar(bytes[at - 1]);
        if (at + length <= bytes.size() && isWrite(QString::fromUtf8(bytes.substr(at, length))))
            return true;
    }
    return false;
}

} // namespace tarvello
