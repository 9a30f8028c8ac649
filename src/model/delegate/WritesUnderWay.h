#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

namespace tarvello {

/// The writes of one device's records that the service has not answered yet, in the order they were asked. A whole
/// write of a record that another write is still changing waits for that answer, so that it carries the version the
/// answer gave instead of one that the device's own earlier write has already passed.
class WritesUnderWay : public QObject, public std::enable_shared_from_this<WritesUnderWay>
{
public:
    /// Holds a write's place until it is answered, failed or dropped.
    class Place
    {
    public:
        Place() = default;
        Place(std::weak_ptr<WritesUnderWay> writes, quint64 ticket);
        Place(Place&& other) noexcept;
        Place& operator=(Place&& other) noexcept;
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        ~Place();

        /// Lets the writes that wait for this one go.
        void leave();

    private:
        std::weak_ptr<WritesUnderWay> m_writes;
        quint64 m_ticket = 0;
    };

    /// Runs `start` at once when no write under way holds any of `needs`, the records whose versions it carries as
    /// current; or else from the event loop, once all that did have left. A write that waits also waits behind the
    /// earlier ones that wait, so the writes of a record go in the order asked. `holds` are the records whose versions
    /// its answer may give. A write that needs none goes at once, so none waits for ever.
    Place enter(const QSet<QString>& holds, const QSet<QString>& needs, std::function<void()> start);

    /// The service answered version `answered` to a write of record `uid` that carried version `sent`.
    void answer(const QString& uid, quint32 sent, quint32 answered);

    /// The version that a write of `uid` which was asked with version `sent` carries when it goes: the last one that
    /// the device's own writes were answered since. A version that the device only read, as by a refresh meanwhile, is
    /// no part of it, so a change that the write has not seen still has it refused.
    quint32 current(const QString& uid, quint32 sent) const;

    /// The number of writes that have not left, started or waiting.
    size_t size() const { return m_writes.size(); }

private:
    struct Write
    {
        quint64 ticket;
        QSet<QString> holds;
        QSet<QString> needs;
        std::function<void()> start;
    };

    void leave(quint64 ticket);
    void release();
    bool mayStart(size_t index) const;

    std::deque<Write> m_writes;
    QHash<QString, QHash<quint32, quint32>> m_answers;
    quint64 m_lastTicket = 0;
    bool m_releaseScheduled = false;
};

} // namespace tarvello
