#include "model/delegate/WritesUnderWay.h"

#include "platform/events/Callbacks.h"

#include <algorithm>

namespace tarvello {

WritesUnderWay::Place::Place(std::weak_ptr<WritesUnderWay> writes, quint64 ticket)
    : m_writes(std::move(writes))
    , m_ticket(ticket)
{
}

WritesUnderWay::Place::Place(Place&& other) noexcept
    : m_writes(std::move(other.m_writes))
    , m_ticket(std::exchange(other.m_ticket, 0))
{
}

WritesUnderWay::Place& WritesUnderWay::Place::operator=(Place&& other) noexcept
{
    if (this != &other) {
        leave();
        m_writes = std::move(other.m_writes);
        m_ticket = std::exchange(other.m_ticket, 0);
    }
    return *this;
}

WritesUnderWay::Place::~Place()
{
    leave();
}

void WritesUnderWay::Place::leave()
{
    if (const quint64 ticket = std::exchange(m_ticket, 0)) {
        if (const auto writes = m_writes.lock())
            writes->leave(ticket);
    }
}

WritesUnderWay::Place WritesUnderWay::enter(const QSet<QString>& holds, const QSet<QString>& needs,
                                            std::function<void()> start)
{
    const quint64 ticket = ++m_lastTicket;
    m_writes.push_back({ticket, holds, needs, std::move(start)});
    if (needs.isEmpty() || mayStart(m_writes.size() - 1))
        std::exchange(m_writes.back().start, {})();
    return {weak_from_this(), ticket};
}

// A write leaves as it is answered, or as its delegate goes with a connection that is closed. The writes that it held
// are looked at later, from the event loop: by then the answer has been heard, and a write that it led to, such as the
// status of a heat that was saved, has been asked and is waited for too.
void WritesUnderWay::leave(quint64 ticket)
{
    std::erase_if(m_writes, [ticket](const Write& write) { return write.ticket == ticket; });
    m_answers.removeIf([this](const auto& answers) {
        return std::ranges::none_of(m_writes, [&](const Write& write) { return write.holds.contains(answers.key()); });
    });
    if (!std::exchange(m_releaseScheduled, true))
        callLater(this, [this] { release(); });
}

// The writes that may go are taken first: one that goes may leave again at once, which changes the list.
void WritesUnderWay::release()
{
    m_releaseScheduled = false;
    std::vector<std::function<void()>> starts;
    for (size_t index = 0; index < m_writes.size(); ++index) {
        if (m_writes[index].start && mayStart(index))
            starts.push_back(std::exchange(m_writes[index].start, {}));
    }
    for (const auto& start : starts)
        start();
}

void WritesUnderWay::answer(const QString& uid, quint32 sent, quint32 answered)
{
    if (answered > sent)
        m_answers[uid].insert(sent, answered);
}

quint32 WritesUnderWay::current(const QString& uid, quint32 sent) const
{
    const auto answers = m_answers.constFind(uid);
    if (answers == m_answers.constEnd())
        return sent;
    quint32 version = sent;
    for (auto next = answers->constFind(version); next != answers->constEnd(); next = answers->constFind(version))
        version = *next;
    return version;
}

// A write that has started may have been asked after this one, as a heat's status is when its save is answered.
bool WritesUnderWay::mayStart(size_t index) const
{
    const Write& write = m_writes[index];
    for (size_t other = 0; other < m_writes.size(); ++other) {
        const Write& ahead = m_writes[other];
        if (other != index && (other < index || !ahead.start) && ahead.holds.intersects(write.needs))
            return false;
    }
    return true;
}

} // namespace tarvello
