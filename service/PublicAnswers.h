#pragma once

#include <QByteArray>

#include <deque>
#include <mutex>

namespace tarvello {

/// The whole answers to packets of fetches that the public sent, each kept with the stamp of the commit that it shows.
/// A crowd that follows a public meet asks the same packet again and again: between two commits it is made once and
/// handed to every reader as it stands, sharing its bytes. Safe on any number of threads.
class PublicAnswers
{
public:
    /// The answer kept for `packet` at `stamp`; empty when there is none.
    QByteArray find(QByteArrayView packet, qint64 stamp);

    /// Keeps `answer` to `packet`, made at `stamp` or later, in place of an older one.
    void keep(QByteArrayView packet, qint64 stamp, const QByteArray& answer);

private:
    struct Entry
    {
        QByteArray packet;
        qint64 stamp = 0;
        QByteArray answer;
    };

    std::mutex m_mutex;
    /// The most recently kept last.
    std::deque<Entry> m_entries;
};

} // namespace tarvello
