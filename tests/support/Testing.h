#pragma once

#include "enum/Enum.h"
#include "harness/Waiting.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QStringList>

#include <gmock/gmock.h>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

namespace tarvello {

using testing::ElementsAre;
using testing::IsEmpty;

std::ostream& operator<<(std::ostream& out, const Enum& value);

/// Runs the tests. Each gets empty storage and documents folders, the real clock and the same random numbers, and
/// fails if an exception reaches a Qt callback.
int runTests(int argc, char** argv);

/// Ends the application's network managers while it still runs. Left to the application's own end, a manager's worker
/// thread at times gives back less than it holds on a busy machine, and the leak check of the process fails.
void endNetwork(const QCoreApplication& application);

/// The message of the error that `work` raises; unset when it raises none.
OptionalText errorOf(const std::function<void()>& work);

/// A clock that stands still until the test moves it.
class ManualClock
{
public:
    explicit ManualClock(qint64 millis = 1'700'000'000'000);
    ManualClock(const ManualClock&) = delete;
    ~ManualClock();

    void advance(std::chrono::milliseconds step) { m_now += step; }

private:
    Instant m_now;
};

/// The system clock, set back or forward by as much as the test says, as a device's clock is at a venue.
class ShiftedClock
{
public:
    ShiftedClock();
    ShiftedClock(const ShiftedClock&) = delete;
    ~ShiftedClock();

    void shift(std::chrono::milliseconds step) { m_shift += step; }

private:
    std::chrono::milliseconds m_shift{};
};

/// What `read` answers for each of `items`, for comparing a whole list at once.
template <class Items, class Read>
auto each(const Items& items, Read read)
{
    std::vector<std::decay_t<decltype(std::invoke(read, *items.begin()))>> values;
    for (const auto& item : items)
        values.push_back(std::invoke(read, item));
    return values;
}

} // namespace tarvello
