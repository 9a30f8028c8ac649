#include "service/Database.h"

#include "service/Refusal.h"
#include "service/Schema.h"

#include <QScopeGuard>

#include <utility>

namespace tarvello {
namespace {

constexpr int MAX_WRITERS_PER_COMMIT = 64;

template <class Work>
std::exception_ptr failureOf(Work work)
{
    try {
        work();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

} // namespace

Database::Database(const QString& path)
    : m_path(path)
    , m_writer(path)
{
    Schema::prepare(m_writer);
}

std::unique_ptr<Sql> Database::borrowReader()
{
    std::unique_lock lock(m_readersMutex);
    if (m_idleReaders.empty()) {
        lock.unlock();
        return std::make_unique<Sql>(m_path);
    }
    auto reader = std::move(m_idleReaders.back());
    m_idleReaders.pop_back();
    return reader;
}

AmfValue Database::read(const Work& work)
{
    std::unique_ptr<Sql> reader = borrowReader();
    reader->run(u"BEGIN"_s);
    const auto giveBack = qScopeGuard([&] {
        if (failureOf([&] { reader->run(u"ROLLBACK"_s); }))
            return;
        const std::lock_guard lock(m_readersMutex);
        m_idleReaders.push_back(std::move(reader));
    });
    return work(*reader);
}

AmfValue Database::write(const Work& work)
{
    ++m_waitingWriters;
    std::unique_lock lock(m_writeMutex);
    --m_waitingWriters;

    if (!m_commit) {
        m_writer.run(u"BEGIN IMMEDIATE"_s);
        m_commit = std::make_shared<Commit>();
    }
    const std::shared_ptr<Commit> commit = m_commit;

    AmfValue result;
    const std::exception_ptr failure = failureOf([&] {
        m_writer.run(u"SAVEPOINT work"_s);
        result = work(m_writer);
        m_writer.run(u"RELEASE work"_s);
    });
    if (failure)
        commit->failure = failureOf([&] { m_writer.runScript("ROLLBACK TO work; RELEASE work"); });

    // A waiting writer joins this commit, and the last to join finishes it for all.
    if (commit->failure || m_waitingWriters == 0 || ++commit->writers == MAX_WRITERS_PER_COMMIT)
        finishCommit();
    m_committed.wait(lock, [&] { return commit->finished; });

    if (failure || commit->failure)
        std::rethrow_exception(failure ? failure : commit->failure);
    return result;
}

void Database::finishCommit()
{
    const std::shared_ptr<Commit> commit = std::exchange(m_commit, nullptr);
    if (!commit->failure)
        commit->failure = failureOf([&] { m_writer.run(u"COMMIT"_s); });

    // After some errors SQLite has rolled back by itself, and then this fails harmlessly.
    if (commit->failure)
        failureOf([&] { m_writer.run(u"ROLLBACK"_s); });
    commit->finished = true;
    m_committed.notify_all();
}

} // namespace tarvello
