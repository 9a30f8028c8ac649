#pragma once

#include "service/LoginThrottle.h"
#include "service/PublicAnswers.h"
#include "service/QuietUpkeep.h"
#include "service/Standings.h"
#include "service/Transactions.h"

namespace tarvello {

/// What the headers of a request say about its calls.
struct Envelope
{
    QString token;
    QString connection;
    bool autocommit = false;

    /// The address that the request came from.
    QString peer;
};

struct TimeLimits
{
    std::chrono::milliseconds idleTransaction = std::chrono::minutes(5);
    std::chrono::milliseconds login = std::chrono::days(30);
};

/// Answers remoting packets, on any number of threads at once. It knows nothing of HTTP.
class Service
{
public:
    Service(Database& database, const TimeLimits& limits);

    /// Books the memory of answers as they are made: false when it is not free.
    using Booking = std::function<bool(qint64 bytes)>;

    /// Whether the answer being made will still be taken.
    using Wanted = std::function<bool()>;

    /// What a request has done so far, while it waits for its turn; empty before it begins.
    class Progress
    {
    public:
        Progress();
        ~Progress();
        Progress(const Progress&) = delete;
        Progress& operator=(const Progress&) = delete;

        /// What the calls that are still to run take, as the decoder counted them.
        qint64 keeps() const;

    private:
        friend Service;
        struct State;
        std::unique_ptr<State> m_state;
    };

    /// Runs the calls in order; each gets a result or a fault. Raises `AmfError`, before it runs any, for bytes that
    /// are not an acceptable packet or would take more than `maxDecodedBytes` decoded. A fetch whose answer cannot be
    /// booked is refused, as one beyond the largest answer is, and so is every fetch once the answer is not `wanted`.
    /// A call that must wait for its turn raises `NotYet` and leaves in `progress` the replies so far and the calls
    /// from the waiting one on, for the request to be answered again with the same `progress`; a call that has run is
    /// let go at once.
    QByteArray answer(QByteArrayView request, const Envelope& envelope,
                      qint64 maxDecodedBytes = AmfReader::MAX_DECODED_BYTES, const Booking& book = {},
                      const Wanted& wanted = {}, Progress* progress = nullptr);

    /// Whether a request with `token`, and with `packet` unless that is empty, is answered ahead of the public's reads:
    /// it holds a write, or the caller's latest request met a meet that the caller may change.
    bool ranksAhead(const QString& token, QByteArrayView packet) const;

private:
    class Exchange;

    /// Sets `stamp` to that of the latest commit; false when the database cannot be read.
    bool readLatestStamp(qint64& stamp);

    Database& m_database;
    const TimeLimits m_limits;
    Transactions m_transactions;
    LoginThrottle m_throttle;
    QuietUpkeep m_givingBack;
    Standings m_standings;
    PublicAnswers m_publicAnswers;
};

} // namespace tarvello
