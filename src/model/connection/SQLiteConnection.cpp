/*
 * Hands work on one database to a queue that it refers to only weakly, so each method locks the
 * queue first and drops the work if it is gone. Errors come back in the outcome, which `errorOf`
 * turns into the model's form.
 */
#include "model/connection/SQLiteConnection.h"

#include "platform/events/Callbacks.h"

namespace tarvello {

SQLiteConnection::SQLiteConnection(const Ref<SqlQueue>& queue)
    : m_queue(queue)
{
}

SQLiteConnection::~SQLiteConnection()
{
    // Closing is posted like any other work and so does not run in the destructor itself.
    post([](SqlConnection& database) {
        database.close();
        return SqlResult();
    });
}

void SQLiteConnection::post(SqlQueue::Work work, SqlQueue::Report report)
{
    if (const auto queue = m_queue.lock())
        queue->post(m_database, std::move(work), std::move(report));
}

void SQLiteConnection::afterPause(std::function<void()> work)
{
    if (const auto queue = m_queue.lock())
        callAfter(std::chrono::milliseconds(1), queue.get(), std::move(work));
}

std::optional<StoreError> SQLiteConnection::errorOf(const SqlQueue::Outcome& outcome)
{
    // No error gives an empty optional. Otherwise the number becomes decimal text, so 5 is told as
    // "5".
    if (!outcome.error)
        return std::nullopt;
    return StoreError{QString::number(outcome.error->number()), messageOf(*outcome.error)};
}

} // namespace tarvello
