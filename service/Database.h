#pragma once

#include "service/RowCache.h"
#include "service/Sql.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace tarvello {

/// The service's database file, shared by all threads: any number read at once, one writes at a time.
class Database
{
public:
    using Work = std::function<AmfValue(Sql&)>;

    /// Creates the file when it is missing.
    explicit Database(const QString& path);

    /// Once the file has moved, copies what the write-ahead log holds into it, which SQLite does not do then.
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs `work` on one unchanging view of what is committed.
    AmfValue read(const Work& work);

    /// Runs `work` all or nothing, and returns once its changes are on disk. Writes that arrive together share one
    /// commit, so many devices do not queue up for the disk: whichever comes first runs all that are waiting, one after
    /// another on its own thread, rather than wake each writer in turn while the others wait for the commit.
    ///
    /// Each commit first makes sure that the file is still the one at its path. Once it is not, the database is lost:
    /// that write and every later one is refused, and `onLost` runs once, on the thread that found it.
    AmfValue write(const Work& work);

    /// Set before any write.
    void setOnLost(std::function<void()> onLost) { m_onLost = std::move(onLost); }
    bool isLost() const { return m_lost; }
    const QString& path() const { return m_path; }

    /// Hands the memory that is free, in the allocator and in the caches of idle readers, back to the system. A burst
    /// of large answers on many threads would otherwise stay resident. Raises nothing.
    void giveBackMemory();

    /// Whether more readers wait for requests than are kept once a burst is over.
    bool holdsSurplusReaders();

    /// Rows that fetches outside a transaction may share.
    RowCache& rowCache() { return m_rowCache; }

private:
    struct Writing
    {
        const Work& work;
        AmfValue result;
        std::exception_ptr failure;
        bool done = false;
    };

    std::unique_ptr<Sql> borrowReader();
    void commitWaiting(std::unique_lock<std::mutex>& lock);
    std::exception_ptr runInCommit(const std::vector<Writing*>& writings, size_t& ran);
    std::exception_ptr lose();

    const QString m_path;

    /// Used only by the writing that commits.
    Sql m_writer;

    std::mutex m_writingsMutex;
    std::condition_variable m_written;
    std::deque<Writing*> m_waiting;
    bool m_committing = false;
    std::atomic<bool> m_lost = false;
    std::function<void()> m_onLost;

    std::mutex m_readersMutex;
    std::vector<std::unique_ptr<Sql>> m_idleReaders;

    RowCache m_rowCache;
};

} // namespace tarvello
