#include "service/Service.h"

#include "service/NotYet.h"
#include "service/Schema.h"
#include "service/Security.h"

#include <QScopeGuard>

#include <condition_variable>
#include <mutex>
#include <numeric>

namespace tarvello {
namespace {

constexpr auto VERSION_PREFIX = "v1/"_L1;
constexpr size_t MAX_CALLS = 1000;
constexpr qsizetype MAX_CALL_ID_LENGTH = 100;

/// A request gets no further fetch answered once its answers are this large.
constexpr qsizetype MAX_REPLY_BYTES = 48 << 20;

/// Once a request has answered this many rows, or a burst has left more readers than are kept, the memory of the
/// requests is given back when none has run for a while.
constexpr qsizetype ROWS_WORTH_GIVING_BACK = 1000;
constexpr std::chrono::seconds QUIET(1);

/// How long one request may wait for its turns in all (for transactions, for a turn at hashing, for the outcome of
/// logins before it); well within the time that a client waits for it.
constexpr std::chrono::seconds PATIENCE(30);

void awaitTurn(const NotYet& notYet)
{
    struct Woken
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool woken = false;
    };
    const auto woken = std::make_shared<Woken>();
    notYet.whenTurn([woken] {
        const std::lock_guard lock(woken->mutex);
        woken->woken = true;
        woken->changed.notify_all();
    });
    std::unique_lock lock(woken->mutex);
    woken->changed.wait_until(lock, notYet.retryAt, [&] { return woken->woken; });
}

/// Whether each of `calls` fetches records.
bool onlyFetches(const std::vector<AmfMessage>& calls)
{
    return std::ranges::all_of(calls, [](const AmfMessage& call) {
        const RecordMethod* method = call.target.startsWith(VERSION_PREFIX)
                                         ? RecordMethod::find(call.target.sliced(VERSION_PREFIX.size()))
                                         : nullptr;
        return method && !method->writes;
    });
}

Refusal tooMuchAsked()
{
    return {Refusal::FAILED, "Too much was asked for at once. Try again."};
}

Refusal unwanted()
{
    return {Refusal::FAILED, "The service is busy. Try again in a moment."};
}

Refusal unknownCall()
{
    return {Refusal::BAD_CALL, "The service has no such method."};
}

} // namespace

/// The calls of one request.
class Service::Exchange
{
public:
    Exchange(Service& service, const Envelope& envelope, const Booking& book, const Wanted& wanted)
        : m_service(service)
        , m_envelope(envelope)
        , m_book(book)
        , m_wanted(wanted)
        , m_security(service.m_database, service.m_throttle, service.m_limits.login, envelope.token, envelope.peer,
                     m_patienceEnds)
    {
    }

    QByteArray answer(const AmfMessage& call);
    qsizetype rowCount() const { return m_rowCount; }

    /// Whether the calls so far read only what their caller may change, and so the next request of the login ranks
    /// with the officials'; unset when they read nothing. A write says nothing of the reads that come with it: each
    /// request is looked at for its own writes.
    std::optional<bool> official() const
    {
        const Caller* caller = m_security.identified();
        return caller ? caller->readAsOfficial() : std::nullopt;
    }

    /// Whether every call so far was a fetch of records that was answered, so that the replies are the same for
    /// every caller of the public until the next commit.
    bool sharable() const { return m_sharable; }

private:
    AmfValue run(const AmfMessage& call);
    AmfValue runOnRecords(const RecordMethod& method, const Arguments& arguments);
    void runOnTransaction(QStringView method);
    Transactions::Key transactionKey() { return {m_security.caller().user, m_envelope.connection}; }
    std::shared_ptr<Transaction> transaction();

    Service& m_service;
    const Envelope& m_envelope;
    const Booking& m_book;
    const Wanted& m_wanted;
    const Transaction::Time m_patienceEnds = Transaction::Clock::now() + PATIENCE;
    Security m_security;
    qsizetype m_replyBytes = 0;
    qsizetype m_rowCount = 0;
    bool m_fetched = false;
    bool m_sharable = true;
};

QByteArray Service::Exchange::answer(const AmfMessage& call)
{
    AmfFault fault;
    m_fetched = false;
    try {
        const AmfValue result = run(call);
        const QByteArray shared = m_service.m_database.rowCache().encoded(result);
        QByteArray reply = shared.isEmpty() ? AmfMessage::result(call.response, result).encode()
                                            : AmfMessage::encodeResult(call.response, shared);
        // A write is done whatever its reply takes, and says so.
        if (m_book && !m_book(reply.size()) && m_fetched)
            throw tooMuchAsked();
        m_replyBytes += reply.size();
        m_rowCount += qsizetype(result.list().size());
        return reply;
    } catch (const Refusal& refusal) {
        fault = refusal.fault();
    } catch (const std::exception& error) {
        qWarning("A call failed: %s", error.what());
        fault = {Refusal::FAILED, "The service could not carry out the request: " + QString::fromUtf8(error.what())};
    }
    m_sharable = false;
    return AmfMessage::fault(call.response, fault).encode();
}

AmfValue Service::Exchange::run(const AmfMessage& call)
{
    if (!call.target.startsWith(VERSION_PREFIX))
        throw unknownCall();
    const QString name = call.target.sliced(VERSION_PREFIX.size());
    const Arguments arguments(call.value);
    if (const RecordMethod* method = RecordMethod::find(name))
        return runOnRecords(*method, arguments);

    m_sharable = false;
    const QString service = name.section(u'/', 0, 0);
    const QString method = name.section(u'/', 1);
    if (service == u"TransactionService") {
        runOnTransaction(method);
        return true;
    }
    if (service == u"CartService" && (method == u"GenerateClientToken" || method == u"ProcessPayment"))
        throw Refusal(Refusal::NO_GATEWAY, "This service takes no card payments. Nothing has been charged.");
    if (const auto result = service == u"SecurityService" ? m_security.call(method, arguments) : std::nullopt)
        return *result;
    throw unknownCall();
}

AmfValue Service::Exchange::runOnRecords(const RecordMethod& method, const Arguments& arguments)
{
    if (!method.writes && m_replyBytes > MAX_REPLY_BYTES)
        throw tooMuchAsked();
    // A fetch that nobody will read is not worth its time. A write still runs, so that a request whose answer is lost
    // has had all its writes, as before.
    if (!method.writes && m_wanted && !m_wanted())
        throw unwanted();
    m_fetched = !method.writes;
    m_sharable &= !method.writes;

    const Caller& caller = m_security.caller();
    Transactions& transactions = m_service.m_transactions;
    if (m_envelope.autocommit) {
        if (method.writes)
            transactions.refuseWhileOverlapping(method, caller, arguments, m_patienceEnds);
    } else if (method.writes || transactions.find(transactionKey())) {
        // A write without a transaction is the rest of one that a restart has undone: it must not be kept alone.
        return transaction()->run(method, caller, arguments);
    }
    return method.runAlone(m_service.m_database, caller, arguments);
}

void Service::Exchange::runOnTransaction(QStringView method)
{
    const bool begin = method == u"beginTransaction";
    const bool checkpoint = method == u"checkPointTransaction";
    const bool commit = method == u"commitTransaction";
    if (!begin && !checkpoint && !commit && method != u"rollBackTransaction")
        throw unknownCall();
    if (m_envelope.autocommit)
        return;

    Transactions& transactions = m_service.m_transactions;
    if (begin) {
        m_security.caller().requireLogin();
        if (m_envelope.connection.isEmpty())
            throw Refusal(Refusal::BAD_CALL, "A transaction needs the header X-Tarvello-Connection.");
        transactions.begin(transactionKey());
    } else if (checkpoint) {
        transaction()->checkpoint();
    } else {
        const auto end = qScopeGuard([&, key = transactionKey()] { transactions.end(key); });
        if (commit)
            transaction()->commit(m_security.caller());
    }
}

std::shared_ptr<Transaction> Service::Exchange::transaction()
{
    m_security.caller().requireLogin();
    auto open = m_service.m_transactions.find(transactionKey());
    if (!open)
        throw Refusal(Refusal::NO_TRANSACTION,
                      "The change was interrupted before it was saved. Refresh and try again.");
    return open;
}

Service::Service(Database& database, const TimeLimits& limits)
    : m_database(database)
    , m_limits(limits)
    , m_transactions(database, limits.idleTransaction)
    , m_givingBack([&database] { database.giveBackMemory(); }, QUIET)
{
}

/// A request's calls, and the replies of those that have run.
struct Service::Progress::State
{
    State(Service& service, AmfPacket decoded, const Envelope& given)
        : calls(std::move(decoded.messages))
        , costs(std::move(decoded.decodedBytes))
        , pending(std::accumulate(costs.begin(), costs.end(), qint64(0)))
        , envelope(given)
        , exchange(service, envelope, book, wanted)
    {
    }

    /// The calls, of which those that have run are left empty, what each took decoded and what those still to run take.
    std::vector<AmfMessage> calls;
    std::vector<qint64> costs;
    qint64 pending = 0;
    Envelope envelope;
    Booking book;
    Wanted wanted;
    Exchange exchange;
    QByteArrayList replies;
    qint64 replyBytes = 0;
};

Service::Progress::Progress() = default;
Service::Progress::~Progress() = default;

qint64 Service::Progress::keeps() const
{
    return m_state ? m_state->pending : 0;
}

QByteArray Service::answer(QByteArrayView request, const Envelope& envelope, qint64 maxDecodedBytes,
                           const Booking& book, const Wanted& wanted, Progress* progress)
{
    if (!progress) {
        // A caller that cannot come again waits for the turn here.
        Progress own;
        for (;;) {
            try {
                return answer(request, envelope, maxDecodedBytes, book, wanted, &own);
            } catch (const NotYet& notYet) {
                awaitTurn(notYet);
            }
        }
    }
    Progress& kept = *progress;
    const bool begins = !kept.m_state;
    if (begins) {
        AmfPacket packet = AmfPacket::decode(request, maxDecodedBytes);
        packet.headers.clear();
        if (packet.messages.size() > MAX_CALLS)
            throw AmfError("The packet holds too many calls");
        if (std::ranges::any_of(packet.messages,
                                [](const AmfMessage& call) { return call.response.size() > MAX_CALL_ID_LENGTH; }))
            throw AmfError("The id of a call is too long");
        kept.m_state = std::make_unique<Progress::State>(*this, std::move(packet), envelope);
    }
    Progress::State& state = *kept.m_state;
    state.book = book;
    state.wanted = wanted;

    // The public's packet of fetches that was answered since the latest commit is answered alike.
    qint64 stamp = 0;
    const bool ofThePublic = begins && envelope.token.isEmpty() && onlyFetches(state.calls) && readLatestStamp(stamp);
    if (ofThePublic && (!wanted || wanted())) {
        QByteArray shared = m_publicAnswers.find(request, stamp);
        if (!shared.isEmpty() && (!book || book(shared.size())))
            return shared;
    }

    m_transactions.rollBackIdle();
    m_givingBack.begin();
    const auto done = qScopeGuard([&] {
        m_givingBack.end(state.exchange.rowCount() >= ROWS_WORTH_GIVING_BACK || m_database.holdsSurplusReaders());
    });
    // A call that waits for its turn leaves the replies so far, and is the next to run when the request comes again.
    // One that has run is let go, since a request may wait long after it.
    while (state.replies.size() < qsizetype(state.calls.size())) {
        const auto next = size_t(state.replies.size());
        state.replies.append(state.exchange.answer(state.calls[next]));
        state.replyBytes += state.replies.back().size();
        state.calls[next] = {};
        state.pending -= state.costs[next];
    }
    // The packet is a copy of its replies, which are given back once it is made.
    if (book)
        book(state.replyBytes);
    QByteArray answer = AmfPacket::frame(state.replies);
    if (const std::optional<bool> official = state.exchange.official())
        m_standings.learn(envelope.token, *official);
    if (ofThePublic && state.exchange.sharable())
        m_publicAnswers.keep(request, stamp, answer);
    return answer;
}

bool Service::ranksAhead(const QString& token, QByteArrayView packet) const
{
    return (!token.isEmpty() && m_standings.ranksAhead(token)) || (!packet.isEmpty() && Standings::writes(packet));
}

// A database that cannot be read refuses each fetch of the packet as it runs.
bool Service::readLatestStamp(qint64& stamp)
{
    try {
        stamp = m_database.read([](Sql& sql) { return Schema::latestStamp(sql); }).toInteger();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace tarvello
