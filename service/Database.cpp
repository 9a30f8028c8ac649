#include "service/Database.h"

#include "service/Refusal.h"
#include "service/Schema.h"

#include <QScopeGuard>

#include <malloc.h>
#include <sqlite3.h>

#include <utility>

namespace tarvello {
namespace {

constexpr size_t MAX_WRITINGS_PER_COMMIT = 64;

/// Each reader keeps its own cache of pages and statements. Opening one reads the whole schema again, so during a
/// burst every reader is kept for the next request; when the memory of the burst is given back, the readers beyond
/// these are closed.
constexpr size_t MAX_IDLE_READERS = 16;

/// SQLite counts the memory that it holds under one lock, which each allocation of every connection takes: the requests
/// of many devices would wait for each other, the longer while the system maps a large block. The service never asks
/// for the count. It must be said before the first connection opens, and changes nothing later.
void keepNoMemoryCount()
{
    static const int said = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(said);
}

Refusal lostRefusal()
{
    return {Refusal::FAILED, "The service's database was moved or removed. Nothing of this change was stored."};
}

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
    , m_writer((keepNoMemoryCount(), path))
{
    Schema::prepare(m_writer);
}

Database::~Database()
{
    // A move that no write has found yet counts too: the last saves may be in the log alone.
    if (!m_lost && !m_writer.hasMoved())
        return;
    // Nothing reads any more. Without this the moved file would lack all that the log beside the old path holds.
    m_idleReaders.clear();
    if (failureOf([&] { m_writer.run(u"PRAGMA wal_checkpoint(TRUNCATE)"_s); }))
        qCritical("The log of the database could not be copied into the file that was moved");
}

std::unique_ptr<Sql> Database::borrowReader()
{
    std::unique_lock lock(m_readersMutex);
    if (m_idleReaders.empty()) {
        lock.unlock();
        return std::make_unique<Sql>(m_path, Sql::Missing::Refuse);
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
    Writing writing{work};
    std::unique_lock lock(m_writingsMutex);
    m_waiting.push_back(&writing);
    while (!writing.done) {
        m_written.wait(lock, [&] { return writing.done || (!m_committing && m_waiting.front() == &writing); });
        if (!writing.done)
            commitWaiting(lock);
    }
    if (writing.failure)
        std::rethrow_exception(writing.failure);
    return writing.result;
}

bool Database::holdsSurplusReaders()
{
    const std::lock_guard lock(m_readersMutex);
    return m_idleReaders.size() > MAX_IDLE_READERS;
}

void Database::giveBackMemory()
{
    std::vector<std::unique_ptr<Sql>> surplus;
    {
        const std::lock_guard lock(m_readersMutex);
        if (m_idleReaders.size() > MAX_IDLE_READERS) {
            const auto kept = m_idleReaders.begin() + qsizetype(MAX_IDLE_READERS);
            surplus.assign(std::make_move_iterator(kept), std::make_move_iterator(m_idleReaders.end()));
            m_idleReaders.erase(kept, m_idleReaders.end());
        }
        for (const auto& reader : m_idleReaders)
            failureOf([&] { reader->run(u"PRAGMA shrink_memory"_s); });
    }
    surplus.clear();
    malloc_trim(0);
}

void Database::commitWaiting(std::unique_lock<std::mutex>& lock)
{
    m_committing = true;
    const auto end = m_waiting.begin() + qsizetype(std::min(m_waiting.size(), MAX_WRITINGS_PER_COMMIT));
    std::vector<Writing*> writings(m_waiting.begin(), end);
    m_waiting.erase(m_waiting.begin(), end);
    lock.unlock();

    size_t ran = 0;
    const std::exception_ptr failure = runInCommit(writings, ran);

    lock.lock();
    for (size_t i = 0; i < ran; ++i) {
        if (!writings[i]->failure)
            writings[i]->failure = failure;
        writings[i]->done = true;
    }
    // Writings that a failure kept from running wait for the next commit.
    m_waiting.insert(m_waiting.begin(), writings.begin() + qsizetype(ran), writings.end());
    m_committing = false;
    m_written.notify_all();
}

std::exception_ptr Database::runInCommit(const std::vector<Writing*>& writings, size_t& ran)
{
    if (m_lost) {
        ran = writings.size();
        return std::make_exception_ptr(lostRefusal());
    }
    if (std::exception_ptr failure = failureOf([&] { m_writer.run(u"BEGIN IMMEDIATE"_s); })) {
        ran = writings.size();
        return failure;
    }

    // A writing that fails leaves the others be, unless its changes cannot be undone.
    std::exception_ptr failure;
    for (; ran < writings.size() && !failure; ++ran) {
        Writing& writing = *writings[ran];
        writing.failure = failureOf([&] {
            m_writer.run(u"SAVEPOINT work"_s);
            writing.result = writing.work(m_writer);
            m_writer.run(u"RELEASE work"_s);
        });
        if (writing.failure)
            failure = failureOf([&] { m_writer.runScript("ROLLBACK TO work; RELEASE work"); });
    }
    // A file that has moved takes the commit as if nothing were wrong, and the next start would make a new, empty one
    // at the path. A move after the check leaves this commit where those before it are, in the moved file.
    if (!failure && m_writer.hasMoved())
        failure = lose();
    if (!failure)
        failure = failureOf([&] { m_writer.run(u"COMMIT"_s); });

    // After some errors SQLite has rolled back by itself, and then this fails harmlessly.
    if (failure)
        failureOf([&] { m_writer.run(u"ROLLBACK"_s); });
    return failure;
}

std::exception_ptr Database::lose()
{
    m_lost = true;
    qCritical("The database %s was moved or removed while the service ran, so it saves nothing more and ends. Put the "
              "file back, or restore a backup, and start the service again.",
              qPrintable(m_path));
    if (m_onLost)
        m_onLost();
    return std::make_exception_ptr(lostRefusal());
}

} // namespace tarvello
