/*
 * Checks the connection against a scripted HTTP server whose answers each test decides. Calls are
 * queued, leave in packets with one exchange at a time, and come back as a result or a fault.
 * Failures of the exchange itself arrive as a NetStatusEvent instead. The fixture writes results,
 * faults and status codes into one list, so the tests see their order and any surplus.
 */
#include "platform/remoting/RemotingConnection.h"

#include "support/ScriptedServer.h"
#include "support/Testing.h"

#include <QRandomGenerator>

namespace tarvello {
namespace {

using Request = ScriptedServer::Request;

// It is a QObject so that it can be the listener of the connection's status events.
struct RemotingConnectionTest : testing::Test, QObject
{
    RemotingConnectionTest()
    {
        connection->open(server.url());
        connection->addEventListener<NetStatusEvent>(NetStatusEvent::NET_STATUS, this,
                                                     [this](const NetStatusEvent& event) { heard << event.code; });
    }

    void call(const QString& method, AmfList arguments = {})
    {
        connection->call(method, std::move(arguments),
                         {[this](const AmfValue& result) { heard << result.toText(); },
                          [this](const AmfFault& fault) { heard << fault.code + ": " + fault.message; }});
    }

    /// Answers every call with its own name.
    static void echo(const Request& request, const QByteArray& moreHeaders = {})
    {
        // The response name ties an answer to its call, and the call's target serves as the
        // result, so hear() shows which calls came back.
        request.answer(
            each(request.calls, [](const AmfMessage& call) { return AmfMessage::result(call.response, call.target); }),
            moreHeaders);
    }

    QStringList hear(int count)
    {
        // Waits for at least this many entries but hands over all that have arrived, so one too
        // many fails the comparison.
        EXPECT_TRUE(waitUntil([&] { return heard.size() >= count; }));
        return std::exchange(heard, {});
    }

    ScriptedServer server;
    std::unique_ptr<RemotingConnection> connection = std::make_unique<RemotingConnection>();
    QStringList heard;
};

TEST_F(RemotingConnectionTest, CallsMadeDuringAnExchangeTravelTogetherAndAreAnsweredInOrder)
{
    call("a", {nullptr, 7});
    const Request first = server.next();
    EXPECT_EQ(first.calls.at(0).value, AmfValue(AmfList{nullptr, 7}));
    call("b");
    call("c");
    settle();
    // "b" and "c" are held back while "a" is unanswered, which is also why they then share a
    // packet.
    EXPECT_FALSE(server.hasRequest());

    echo(first);
    const Request second = server.next();
    ASSERT_THAT(each(second.calls, &AmfMessage::target), ElementsAre("b", "c"));
    // The answers are sent in reverse. They are matched by response name, and the callbacks still
    // run in the order of the calls.
    second.answer({AmfMessage::result(second.calls[1].response, "c"),
                   AmfMessage::fault(second.calls[0].response, {"NO", "Refused"})});
    EXPECT_THAT(hear(3), ElementsAre("a", "NO: Refused", "c"));
}

TEST_F(RemotingConnectionTest, PacketsAreBoundedInCallsAndBytes)
{
    // The calls are queued before the event loop turns, so the first packet can fill up to its
    // limit instead of leaving with one call.
    for (int i = 0; i < RemotingConnection::MAX_PACKET_CALLS; ++i)
        call("small");
    for (int i = 0; i < 3; ++i)
        call("large", {QString(RemotingConnection::MAX_PACKET_BYTES / 2, u'x')});

    // The small calls use up the limit on calls. Two large ones then fill a packet by size, at
    // half the limit each, and the third travels alone.
    for (const size_t expected : {RemotingConnection::MAX_PACKET_CALLS, 2, 1}) {
        const Request request = server.next();
        EXPECT_EQ(request.calls.size(), expected);
        echo(request);
    }
}

// Calls that compression cannot fit into one packet travel plain, as they would without it.
TEST_F(RemotingConnectionTest, CallsThatDoNotCompressStayInPlainPacketsOfTheirOwnBounds)
{
    // The fixed seed gives the same bytes on each run, and random bytes leave compression nothing
    // to gain.
    QRandomGenerator random(7);
    connection->compressesBulk = true;
    for (int i = 0; i < 3; ++i) {
        QByteArray noise(RemotingConnection::MAX_PACKET_BYTES / 2, Qt::Uninitialized);
        std::ranges::generate(noise, [&] { return char(random.bounded(256)); });
        call("noise", {AmfValue(noise)});
    }

    // The split is the one that the plain size demands, 2 and then 1, even though compression is
    // switched on.
    for (const size_t expected : {2, 1}) {
        const Request request = server.next();
        EXPECT_FALSE(request.headers.contains("content-encoding"));
        EXPECT_EQ(request.calls.size(), expected);
        echo(request);
    }
    EXPECT_THAT(hear(3), ElementsAre("noise", "noise", "noise"));
}

TEST_F(RemotingConnectionTest, ACallBehindALoginCarriesItsTokenAndCookies)
{
    QString token;
    // The provider is asked when a packet is made, not when a call is queued: "fetch" is queued
    // while the token is still empty, yet carries it.
    connection->tokenProvider = [&] { return token; };
    // EndsPacket keeps "fetch" out of the login's packet, so it leaves only after the login's
    // callback has set the token.
    connection->call("login", {}, {[&](const AmfValue&) { token = "t0k\r\nEvil: 1"; }}, RemotingConnection::EndsPacket);
    call("fetch");

    const Request login = server.next();
    EXPECT_EQ(login.headers["content-type"], "application/x-amf");
    EXPECT_FALSE(login.headers.contains("authorization") || login.headers.contains("x-tarvello-autocommit"));
    echo(login, "Set-Cookie: visit=42\r\n");

    const Request fetch = server.next();
    // The token is percent-encoded, so its line break becomes %0D%0A and it stays within one
    // header line.
    EXPECT_EQ(fetch.headers["authorization"], "Bearer t0k%0D%0AEvil%3A%201");
    EXPECT_EQ(fetch.headers["x-tarvello-connection"], login.headers["x-tarvello-connection"]);

    RemotingConnection other;
    other.autocommit = true;
    other.open(server.url());
    other.call("save", {}, {});
    const Request save = server.next();
    // The cookie was set on the first connection, so cookies are shared between connections, while
    // the connection header differs for each.
    EXPECT_EQ(save.headers["cookie"], "visit=42");
    EXPECT_EQ(save.headers["x-tarvello-autocommit"], "1");
    EXPECT_NE(save.headers["x-tarvello-connection"], login.headers["x-tarvello-connection"]);
}

TEST_F(RemotingConnectionTest, AFailedExchangeDropsEveryWaitingCallRaisesOneStatusAndLeavesItUsable)
{
    // A server that breaks, is too slow or answers no call counts as a failed call. So does a
    // reply one byte over the limit. A missing or moved service, or a body that is no AMF packet,
    // counts as a bad version; the redirect is not followed.
    const std::pair<QString, std::function<void(const Request&)>> failures[] = {
        {NetStatusEvent::CALL_FAILED, [](auto& request) { request.answerRaw("500 Broken", ""); }},
        {NetStatusEvent::CALL_FAILED, [](auto& request) { request.answerRaw("503 Unavailable", ""); }},
        {NetStatusEvent::CALL_FAILED,
         [](auto& request) { request.answerRaw("408 Request Timeout", "The request did not arrive in time\n"); }},
        {NetStatusEvent::CALL_BAD_VERSION, [](auto& request) { request.answerRaw("501 Not Implemented", ""); }},
        {NetStatusEvent::CALL_BAD_VERSION, [](auto& request) { request.answerRaw("404 Not Found", "<html>"); }},
        {NetStatusEvent::CALL_BAD_VERSION,
         [](auto& request) { request.answerRaw("307 Moved", "", "Location: /x\r\n"); }},
        {NetStatusEvent::CALL_FAILED, [](auto& request) { request.answer({}); }},
        {NetStatusEvent::CALL_BAD_VERSION, [](auto& request) { request.answerRaw("200 OK", "<html>"); }},
        {NetStatusEvent::CALL_FAILED,
         [](auto& request) { request.answerRaw("200 OK", QByteArray(RemotingConnection::MAX_REPLY_BYTES + 1, 0)); }},
    };
    for (const auto& [code, misbehave] : failures) {
        call("save");
        const Request request = server.next();
        // Queued while "save" is on its way, so it is still waiting when the exchange fails. Had
        // it not been dropped, the server would receive it before "again".
        call("commit");
        misbehave(request);
        EXPECT_THAT(hear(1), ElementsAre(code));

        call("again");
        echo(server.next());
        EXPECT_THAT(hear(1), ElementsAre("again"));
    }
}

TEST_F(RemotingConnectionTest, ReportsSilenceAnAbsentServiceAndAnUnsafeAddress)
{
    connection->timeout = std::chrono::milliseconds(20);
    // The temporary server is gone at the end of this statement, leaving an address where nothing
    // answers.
    const QString nobodyListens = ScriptedServer().url();
    // The first server takes the request but never replies, so the timeout has to end the call.
    // The last three are refused for the address itself: plain HTTP to another machine, a host
    // name that only begins like the local address, and a scheme other than HTTP.
    const std::pair<QString, QString> cases[] = {{server.url(), NetStatusEvent::CALL_FAILED},
                                                 {nobodyListens, NetStatusEvent::CALL_FAILED},
                                                 {"http://192.0.2.1/", NetStatusEvent::CALL_PROHIBITED},
                                                 {"http://127.0.0.1.example/", NetStatusEvent::CALL_PROHIBITED},
                                                 {"file:///etc/hosts", NetStatusEvent::CALL_PROHIBITED}};
    for (const auto& [url, code] : cases) {
        connection->open(url);
        call("a");
        EXPECT_THAT(hear(1), ElementsAre(code)) << url.toStdString();
    }
}

TEST_F(RemotingConnectionTest, ClosingRaisesNothingAndACallbackMayDeleteTheConnection)
{
    call("abandoned");
    server.next();
    // The server already has the request, yet closing gives its call neither a result, a fault nor
    // a status, and the connection can be opened again.
    connection->close();
    settle();

    connection->open(server.url());
    // The callback destroys the connection that is running it. "never" is answered in the same
    // reply, but its callback must not run any more.
    connection->call("last", {}, {[this](const AmfValue&) { connection.reset(); }});
    call("never");
    echo(server.next());
    ASSERT_TRUE(waitUntil([this] { return !connection; }));
    settle();
    EXPECT_THAT(heard, IsEmpty());
}

} // namespace
} // namespace tarvello
