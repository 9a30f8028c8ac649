#pragma once

#include "service/Entity.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace tarvello {

/// The rows of recent fetches of whole lists, each kept with the stamp of the commit that it shows. Many devices
/// refresh the same event between two commits: the first to ask fetches the rows, and the others wait for those rows
/// rather than fetch them again. Every change of a record takes a new stamp, so a later commit makes an entry useless,
/// never wrong. Safe on any number of threads.
class RowCache
{
public:
    /// What the rows depend on besides the stamp: which list, and whether the caller sees private texts.
    struct Key
    {
        const Entity* entity = nullptr;
        QString owner;
        bool insider = false;

        bool operator==(const Key&) const = default;
    };

    /// The rows of `key` at `stamp`, from `fetch` unless they are kept or already being fetched. An error of `fetch`
    /// reaches only its own caller; those who waited fetch for themselves.
    AmfValue rows(const Key& key, qint64 stamp, const std::function<AmfValue()>& fetch);

    /// The rows as a reply holds them, when `rows` came from here and are still kept; empty otherwise.
    QByteArray encoded(const AmfValue& rows);

private:
    struct Entry
    {
        enum State { Fetching, Ready, Failed };

        Key key;
        qint64 stamp = 0;
        State state = Fetching;

        /// A list value shares its rows, so handing them out copies nothing, and the rows show which entry they are.
        AmfValue rows;
        QByteArray encoded;
    };

    using Entries = std::deque<std::shared_ptr<Entry>>;

    Entries::iterator find(const Key& key);
    void settle(Entry& entry, Entry::State state, const AmfValue& rows, const QByteArray& encoded = {});

    std::mutex m_mutex;
    std::condition_variable m_fetched;

    /// The most recently begun last.
    Entries m_entries;
};

} // namespace tarvello
