#pragma once

#include "model/events/ModelErrorEvent.h"
#include "platform/sql/SqlQueue.h"

namespace tarvello {

/// A transaction's connection to its data source's file. Once the source is gone, it does and reports nothing.
class SQLiteConnection
{
public:
    explicit SQLiteConnection(const Ref<SqlQueue>& queue);
    SQLiteConnection(const SQLiteConnection&) = delete;

    /// Undoes a transaction that was neither committed nor rolled back, so that it holds up nobody.
    ~SQLiteConnection();

    void post(SqlQueue::Work work, SqlQueue::Report report = {});

    /// Runs `work` after a millisecond, in which the event loop can serve the screen.
    void afterPause(std::function<void()> work);

    static std::optional<StoreError> errorOf(const SqlQueue::Outcome& outcome);

private:
    std::weak_ptr<SqlQueue> m_queue;
    Ref<SqlConnection> m_database = std::make_shared<SqlConnection>();
};

} // namespace tarvello
