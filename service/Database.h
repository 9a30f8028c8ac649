#pragma once

#include "service/RowCache.h"
#include "service/Sql.h"

#include <atomic>
#include <condition_variable>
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

    /// Runs `work` on one unchanging view of what is committed.
    AmfValue read(const Work& work);

    /// Runs `work` all or nothing, and returns once its changes are on disk. Writers that arrive together share
    /// one commit, so many devices do not queue up for the disk.
    AmfValue write(const Work& work);

    /// Rows that fetches outside a transaction may share.
    RowCache& rowCache() { return m_rowCache; }

private:
    struct Commit
    {
        int writers = 0;
        bool finished = false;
        std::exception_ptr failure;
    };

    std::unique_ptr<Sql> borrowReader();
    void finishCommit();

    const QString m_path;

    std::mutex m_writeMutex;
    Sql m_writer;
    std::shared_ptr<Commit> m_commit;
    std::atomic<int> m_waitingWriters = 0;
    std::condition_variable m_committed;

    std::mutex m_readersMutex;
    std::vector<std::unique_ptr<Sql>> m_idleReaders;

    RowCache m_rowCache;
};

} // namespace tarvello
