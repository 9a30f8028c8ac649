#include "support/ServiceFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace tarvello {
namespace {

using ServiceLimits = ServiceFixture;

/// As docs/service.md states them.
constexpr int FREE_FAILURES_OF_A_NAME = 3;
constexpr int FREE_FAILURES_OF_AN_ADDRESS = 10;
constexpr int LOGINS_IN_A_REQUEST = 3;

AmfValue user(const QString& name, const QString& email = {})
{
    return record("U", {{"username", name}, {"user_email", email}});
}

AmfMessage logIn(const QString& name, const QString& password = "secret-of-ann", int id = 1)
{
    return {"SecurityService/login", u"/%1"_s.arg(id), AmfList{user(name), password, ""}};
}

/// The login reply's error code, or "" for a login that was let in.
QString refusalOf(const AmfValue& reply)
{
    return reply["authenticated"].toFlag() ? QString() : reply["error"]["code"].toText();
}

using Sockets = std::vector<std::unique_ptr<QTcpSocket>>;

/// A request of no calls, which is answered and leaves its connection open for the next.
QByteArray emptyRequest()
{
    const QByteArray content = AmfPacket::frame({});
    return "POST /Services/index.php HTTP/1.1\r\nContent-Type: application/x-amf\r\nContent-Length: "
           + QByteArray::number(content.size()) + "\r\n\r\n" + content;
}

/// `count` connections from `from` that are sending `bytes`.
Sockets connectionsSending(const ServiceProcess& service, const QString& from, int count, const QByteArray& bytes)
{
    Sockets sockets;
    for (int i = 0; i < count; ++i) {
        auto& socket = *sockets.emplace_back(std::make_unique<QTcpSocket>());
        socket.bind(QHostAddress(from));
        socket.connectToHost("127.0.0.1", quint16(QUrl(service.address()).port()));
        socket.write(bytes);
    }
    return sockets;
}

/// Whether each of `sockets` has sent all it was given, or was closed.
bool allSentOrClosed(const Sockets& sockets)
{
    return std::ranges::all_of(sockets, [](const auto& socket) {
        return socket->state() == QAbstractSocket::UnconnectedState
               || (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0);
    });
}

/// `count` connections from `from` that have each sent `bytes` and stay open.
Sockets openConnections(const ServiceProcess& service, const QString& from, int count, const QByteArray& bytes)
{
    Sockets sockets = connectionsSending(service, from, count, bytes);
    EXPECT_TRUE(waitUntil([&] {
        return std::ranges::all_of(sockets, [](const auto& socket) {
            return socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0;
        });
    }));
    return sockets;
}

/// The start of the answer to one more request from `from`.
QByteArray answerFrom(const ServiceProcess& service, const QString& from)
{
    const Sockets sockets = openConnections(service, from, 1, emptyRequest());
    EXPECT_TRUE(waitUntil([&] { return sockets.front()->bytesAvailable() > 0; }));
    return sockets.front()->readAll();
}

QString loginRefusal(const ServiceProcess& service, const QString& name, const QString& password,
                     const QString& from = "127.0.0.1")
{
    const std::vector<AmfMessage> replies = answers(service, {logIn(name, password)}, from);
    return replies.size() == 1 ? refusalOf(replies.front().value) : u"unanswered"_s;
}

TEST_F(ServiceLimits, ATextLongerThanItsFieldIsRefusedAndNothingOfItIsKept)
{
    const QString name(200, u'n'), receipt(4000, u'r');
    const auto entry = [](const QString& uid, Members members) {
        members.insert(members.end(), {{"meet_uid", "M"}, {"competitor_uid", "C1"}});
        return record(uid, std::move(members));
    };
    const std::tuple<QString, AmfValue, QString> writes[] = {
        {"ClubService/Create", record("K2", {{"clubName", name}}), ""},
        {"ClubService/Create", record("K3", {{"clubName", name + 'n'}}), "BadCall"},
        {"ClubService/Update", record("K", {{"imageName", name + 'n'}}), "BadCall"},
        {"MeetService/updateStatus", record("M", {{"status", choice(name + 'n')}}), "BadCall"},
        {"MeetCompetitorService/Create", entry("N3", {{"receipt", receipt}}), ""},
        {"MeetCompetitorService/Create", entry("N4", {{"receipt", receipt + 'r'}}), "BadCall"},
        {"MeetCompetitorService/Create", entry("N5", {{"chipID", name + 't'}}), "BadCall"},
        {"EntrantService/Update", record("T", {{"teamName", name + 't'}}), "BadCall"},
    };
    for (const auto& [method, sent, code] : writes)
        EXPECT_EQ(ann.refusal(method, {sent}), code) << method.toStdString();

    const auto lanes = ann.call("AlleyService/GetAll", {root});
    const QString lettered = lanes.list().back()["ALLEY_TYPE_UID"].toText();
    const AmfObject lane{{{"position", 27}, {"code", name + 'c'}}};
    EXPECT_EQ(ann.refusal("AlleyService/Update", {record(lettered, {{"members", AmfList{lane}}})}), "BadCall");

    EXPECT_THAT(ann.live("ClubService/GetAll", root), ElementsAre("K", "K2"));
    EXPECT_THAT(column(ann.call("ClubService/GetAll", {root}), "CLUB_NAME"), ElementsAre("", name));
    EXPECT_THAT(ann.live("MeetCompetitorService/GetAllByMeet", record("M")), ElementsAre("N1", "N2", "N3"));

    const AmfValue registration = ann.call("SecurityService/register", {user("cy", QString(255, u'e')), "pw"});
    EXPECT_EQ(refusalOf(registration), "BadCall");
    EXPECT_EQ(ann.refusal("SecurityService/login", {user("ann"), "secret-of-ann", QString(201, u'p')}), "BadCall");
    EXPECT_EQ(ann.refusal("SecurityService/setClient", {user("ann"), QString(201, u'c')}), "BadCall");
}

TEST_F(ServiceLimits, ALookAlikeOfAUserNameIsRefusedOrFindsThatUser)
{
    for (const QString& lookAlike : {u"ann\u200B"_s, u"\u200Fann"_s, u"an\u00ADn"_s, u"an\u2028n"_s, u"ann\uE000"_s})
        EXPECT_EQ(refusalOf(ann.call("SecurityService/register", {user(lookAlike), "pw"})), "BadCall");
    EXPECT_EQ(refusalOf(ann.call("SecurityService/register", {user(u"\uFF41nn"_s), "pw"})), "Conflict");

    // A full-width form is the same name, and one that holds an invisible character names nobody.
    const AmfValue reply = ann.call("SecurityService/login", {user(u"\uFF41\uFF4E\uFF4E"_s), "secret-of-ann", ""});
    EXPECT_EQ(reply["user"]["username"].toText(), "ann");
    EXPECT_EQ(ann.call("SecurityService/getUserProfiles", {user(u"\uFF41nn"_s)}).list().size(), 9);
    EXPECT_EQ(loginRefusal(service, u"ann\u200B"_s, "secret-of-ann"), "NotLoggedIn");
    EXPECT_THAT(ann.call("SecurityService/getUserProfiles", {user(u"ann\u200B"_s)}).list(), IsEmpty());
    EXPECT_TRUE(errorOf([&] { service.grant("ann", u"ann\u200B"_s, "Starter"); }));

    const AmfValue cy = ann.call("SecurityService/register", {user(u"Cy\u00A0Ng\u3000"_s), "pw"});
    EXPECT_EQ(cy["user"]["username"].toText(), "Cy Ng");
    service.grant("ann", u"Cy\u00A0Ng"_s, "Starter");
    EXPECT_EQ(column(ann.call("SecurityService/getUsers", {record(account)}), "USER_ID").back(), "Cy Ng");
}

TEST_F(ServiceLimits, WrongPasswordsForANameMakeItWaitUntilOneIsRight)
{
    ann.call("SecurityService/logout");
    for (int failure = 1; failure <= FREE_FAILURES_OF_A_NAME; ++failure)
        EXPECT_EQ(loginRefusal(service, "ann", "wrong"), "NotLoggedIn");
    EXPECT_EQ(loginRefusal(service, "ann", "secret-of-ann"), "");
    for (int failure = 1; failure <= FREE_FAILURES_OF_A_NAME; ++failure)
        EXPECT_EQ(loginRefusal(service, "ANN", "wrong"), "NotLoggedIn");

    // The next failure begins a wait, for every form of the name and from every address, right password or not.
    EXPECT_EQ(loginRefusal(service, u"\uFF21nn"_s, "wrong"), "NotLoggedIn");
    const AmfValue waiting = answers(service, {logIn("ann")}, "127.0.0.2").at(0).value;
    EXPECT_EQ(refusalOf(waiting), "TooManyAttempts");
    EXPECT_TRUE(waiting["error"]["message"].toText().contains("seconds and try again"));
    EXPECT_EQ(loginRefusal(service, "Ann", "secret-of-ann", "127.0.0.3"), "TooManyAttempts");
}

TEST_F(ServiceLimits, ANameLongerThanAnyUsersHasItsFailuresCountedByItself)
{
    const QString madeUp(100'000, u'x');
    for (int failure = 0; failure <= FREE_FAILURES_OF_A_NAME; ++failure)
        EXPECT_EQ(loginRefusal(service, madeUp, "wrong"), "NotLoggedIn");
    EXPECT_EQ(loginRefusal(service, madeUp, "wrong", "127.0.0.2"), "TooManyAttempts");
    EXPECT_EQ(loginRefusal(service, madeUp + 'y', "wrong", "127.0.0.2"), "NotLoggedIn");
}

TEST_F(ServiceLimits, LoginsSentAtOnceAreLetInWhenRightAndCountedWhenWrong)
{
    constexpr int DEVICES = 12;
    for (const auto& replies : answersAtOnce(service, {logIn("ann")}, DEVICES))
        EXPECT_EQ(refusalOf(replies.at(0).value), "");

    std::vector<QString> wrong;
    for (const auto& replies : answersAtOnce(service, {logIn("ann", "wrong")}, DEVICES, "127.0.0.2"))
        wrong.push_back(refusalOf(replies.at(0).value));
    EXPECT_EQ(std::ranges::count(wrong, "NotLoggedIn"), FREE_FAILURES_OF_A_NAME + 1);
    EXPECT_EQ(std::ranges::count(wrong, "TooManyAttempts"), DEVICES - FREE_FAILURES_OF_A_NAME - 1);
}

TEST_F(ServiceLimits, WrongPasswordsFromAnAddressMakeItWaitWhateverTheName)
{
    for (int failure = 1; failure <= FREE_FAILURES_OF_AN_ADDRESS; ++failure)
        EXPECT_EQ(loginRefusal(service, u"guess%1"_s.arg(failure), "wrong", "127.0.0.2"), "NotLoggedIn");
    EXPECT_EQ(loginRefusal(service, "ann", "wrong", "127.0.0.2"), "NotLoggedIn");
    EXPECT_EQ(loginRefusal(service, "ann", "secret-of-ann", "127.0.0.2"), "TooManyAttempts");
    EXPECT_EQ(loginRefusal(service, "ann", "secret-of-ann"), "");
}

TEST_F(ServiceLimits, RegistrationsFromAnAddressAreSlowedAsWrongPasswordsAre)
{
    const auto registration = [&](const QString& name, const QString& from) {
        const std::vector<AmfMessage> replies =
            answers(service, {{"SecurityService/register", "/1", AmfList{user(name), "pw"}}}, from);
        return replies.size() == 1 ? replies.front().value : AmfValue();
    };
    for (int free = 1; free <= FREE_FAILURES_OF_AN_ADDRESS + 1; ++free)
        EXPECT_EQ(refusalOf(registration(u"cy%1"_s.arg(free), "127.0.0.2")), "") << free;
    const AmfValue waiting = registration("dee", "127.0.0.2");
    EXPECT_EQ(refusalOf(waiting), "TooManyAttempts");
    EXPECT_EQ(waiting["error"]["message"].toText(), "Too many registrations. Wait 5 seconds and try again.");

    // Neither the address's logins nor another address's registrations wait for it.
    EXPECT_EQ(loginRefusal(service, "cy1", "pw", "127.0.0.2"), "");
    EXPECT_EQ(refusalOf(registration("dee", "127.0.0.3")), "");
}

TEST_F(ServiceLimits, ARequestHoldsAFewLoginsAtMost)
{
    std::vector<AmfMessage> calls;
    for (int id = 1; id <= LOGINS_IN_A_REQUEST + 1; ++id)
        calls.push_back(logIn("ann", "secret-of-ann", id));
    calls.push_back({"SecurityService/logout", "/9", AmfList{}});
    const std::vector<AmfMessage> replies = answers(service, calls);
    ASSERT_EQ(replies.size(), calls.size());
    for (int id = 0; id < LOGINS_IN_A_REQUEST; ++id)
        EXPECT_EQ(refusalOf(replies[id].value), "") << id;
    EXPECT_EQ(refusalOf(replies[LOGINS_IN_A_REQUEST].value), "BadCall");
    EXPECT_EQ(AmfFault::fromValue(replies.back().value).code, "BadCall");
}

TEST(ServiceConnections, AnAddressHoldsItsShareWhileItsRequestsAreUnderWayAndNoLonger)
{
    constexpr int SHARE = 125;
    const ServiceProcess service;
    const Sockets begun = openConnections(service, "127.0.0.2", SHARE, "POST /Services/index.php HTTP/1.1\r\n");
    const QByteArray turnedAway = answerFrom(service, "127.0.0.2");
    EXPECT_TRUE(turnedAway.startsWith("HTTP/1.1 503")) << turnedAway.constData();
    EXPECT_TRUE(turnedAway.contains("The service has too many connections from this address."));
    EXPECT_TRUE(answerFrom(service, "127.0.0.3").startsWith("HTTP/1.1 200"));

    // Devices behind one address that keep their connections between requests are not turned away for it.
    const Sockets kept = openConnections(service, "127.0.0.4", SHARE, emptyRequest());
    EXPECT_TRUE(waitUntil([&] {
        return std::ranges::all_of(kept, [](const auto& socket) { return socket->peek(4096).contains("200 OK"); });
    }));
    const QByteArray answered = answerFrom(service, "127.0.0.4");
    EXPECT_TRUE(answered.startsWith("HTTP/1.1 200")) << answered.constData();
}

/// The number of `sockets` that the service has not closed.
qsizetype stillOpen(const Sockets& sockets)
{
    return std::ranges::count_if(sockets,
                                 [](const auto& socket) { return socket->state() == QAbstractSocket::ConnectedState; });
}

TEST(ServiceConnections, WhenConnectionsRunShortTheAddressThatHoldsTheMostGivesWay)
{
    // A service that may open 400 files keeps half of them for its database and its own, and takes 200 connections.
    constexpr int CONNECTIONS = 200;
    constexpr int MOST = 125;
    const ServiceProcess service({"--request-limit", "60"}, 2 * CONNECTIONS);
    const QByteArray begun = "POST /Services/index.php HTTP/1.1\r\n";
    const Sockets most = openConnections(service, "127.0.0.2", MOST, begun);
    const Sockets fewer = openConnections(service, "127.0.0.3", CONNECTIONS - MOST, begun);

    const QByteArray answered = answerFrom(service, "127.0.0.4");
    EXPECT_TRUE(answered.startsWith("HTTP/1.1 200")) << answered.constData();
    EXPECT_TRUE(waitUntil([&] { return stillOpen(most) == MOST - 1; }));
    EXPECT_EQ(stillOpen(fewer), CONNECTIONS - MOST);
}

/// A request of `calls` with `token`, each committed by itself unless they belong to the transaction of `connection`;
/// its head and its packet.
std::pair<QByteArray, QByteArray> callsOf(const QString& token, const std::vector<AmfMessage>& calls,
                                          const QByteArray& connection = {})
{
    QByteArrayList encoded;
    for (const AmfMessage& call : calls)
        encoded.append(AmfMessage{"v1/" + call.target, call.response, call.value}.encode());
    const QByteArray content = AmfPacket::frame(encoded);
    return {
        "POST /Services/index.php HTTP/1.1\r\nContent-Type: application/x-amf\r\nAuthorization: Bearer "
            + token.toUtf8()
            + (connection.isEmpty() ? "\r\nX-Tarvello-Autocommit: 1"_ba : "\r\nX-Tarvello-Connection: " + connection)
            + "\r\nContent-Length: " + QByteArray::number(content.size()),
        content};
}

TEST(ServiceConnections, WhenConnectionsRunShortARequestThatWaitsForItsTurnGivesWayAndIsToldSo)
{
    // A service that may open 400 files takes 200 connections. Every call goes on a connection that closes after it,
    // so that the service holds none but the crowd's.
    constexpr int CONNECTIONS = 200;
    constexpr int SHARE = 125;
    const ServiceProcess service({}, 2 * CONNECTIONS);
    const std::vector<AmfMessage> registered =
        answers(service, {{"SecurityService/register", "/1", AmfList{user("ann"), "secret-of-ann"}}});
    ASSERT_EQ(registered.size(), 1);
    const QString token = registered.front().value["access_token"].toText();
    const QString account = registered.front().value["user"]["accountUID"].toText();
    const auto call = [&](const QString& method, const AmfValue& argument, const QByteArray& connection = {}) {
        const auto [head, content] = callsOf(token, {{method, "/1", AmfList{argument}}}, connection);
        const QByteArray response = respond(service, head, content);
        const qsizetype body = response.indexOf("\r\n\r\n");
        return body < 0 ? AmfValue() : AmfPacket::decode(response.sliced(body + 4)).messages.front().value;
    };
    call("ClubService/Create", record("K", {{"accountUID", account}}));
    // Ann's open transaction has written club K, so a one-call save of K waits for it; the call before it in its
    // packet, which creates a club of its own, has run by then.
    call("TransactionService/beginTransaction", nullptr, "open");
    call("ClubService/Update", record("K", {{"clubName", "Kept open"}}), "open");
    int saves = 0;
    const auto waitingSaves = [&](const QString& from, int count) {
        Sockets sockets;
        for (int i = 0; i < count; ++i, ++saves) {
            const auto [head, content] = callsOf(
                token, {{"ClubService/Create", "/1", AmfList{record(u"L%1"_s.arg(saves), {{"accountUID", account}})}},
                        {"ClubService/Update", "/2", AmfList{record("K", {{"clubName", "Single"}})}}});
            sockets.push_back(std::move(openConnections(service, from, 1, head + "\r\n\r\n" + content).front()));
        }
        return sockets;
    };
    const Sockets most = waitingSaves("127.0.0.2", SHARE);
    Sockets fewer = waitingSaves("127.0.0.3", CONNECTIONS - SHARE - 1);
    EXPECT_TRUE(
        waitUntil([&] { return call("ClubService/GetAll", record("List")).list().size() == size_t(1 + saves); }));
    call("TransactionService/checkPointTransaction", nullptr, "open");
    fewer.push_back(std::move(waitingSaves("127.0.0.3", 1).front()));

    // Every connection waits, and the address that holds the most refuses one of its requests to make room.
    const QByteArray answered = answerFrom(service, "127.0.0.4");
    EXPECT_TRUE(answered.startsWith("HTTP/1.1 200")) << answered.constData();
    const auto told = [](const Sockets& sockets) {
        return std::ranges::count_if(sockets, [](const auto& socket) { return socket->bytesAvailable() > 0; });
    };
    EXPECT_TRUE(waitUntil([&] { return told(most) == 1; }));
    const auto refused = std::ranges::find_if(most, [](const auto& socket) { return socket->bytesAvailable() > 0; });
    ASSERT_NE(refused, most.end());
    const QByteArray answer = (*refused)->readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 503")) << answer.constData();
    EXPECT_TRUE(answer.contains("The service is busy. Try again in a moment."));
    EXPECT_TRUE(waitUntil([&] { return (*refused)->state() != QAbstractSocket::ConnectedState; }));
    EXPECT_EQ(told(fewer), 0);
}

TEST(ServiceConnections, ACrowdOfMoreConnectionsThanFilesLeavesTheDatabaseItsFiles)
{
    constexpr int FILES = 400;
    constexpr int SHARE = 125;
    const ServiceProcess service({"--request-limit", "60"}, FILES);
    std::vector<Sockets> crowd;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"})
        crowd.push_back(connectionsSending(service, from, SHARE, "POST /Services/index.php HTTP/1.1\r\n"));
    EXPECT_TRUE(waitUntil([&] { return std::ranges::all_of(crowd, allSentOrClosed); }));

    // Registering writes to the database, and the list of profiles reads it.
    Device ann(service);
    EXPECT_TRUE(ann.registerAs("ann")["authenticated"].toFlag());
    EXPECT_EQ(ann.call("SecurityService/getUserProfiles", {user("ann")}).list().size(), 9);
}

TEST(ServiceConnections, ARequestThatStopsHalfwayThroughItsFirstLineIsToldThatItIsLate)
{
    const ServiceProcess service({"--request-limit", "0.3"});
    const Sockets begun = openConnections(service, "127.0.0.2", 1, "POST /Servi");
    EXPECT_TRUE(waitUntil([&] { return begun.front()->bytesAvailable() > 0; }));
    const QByteArray answer = begun.front()->readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 408")) << answer.constData();
    EXPECT_TRUE(answer.contains("The request did not arrive in time"));
}

TEST(ServiceConnections, ABodySentWithoutPauseEndsWhenItsRequestIsLate)
{
    // A read that completes just as the request turns late must not begin another that no deadline watches.
    constexpr int SENDERS = 24;
    const ServiceProcess service({"--request-limit", "0.3"});
    const QByteArray head = "POST /Services/index.php HTTP/1.1\r\nContent-Type: application/x-amf\r\nContent-Length: "
                            + QByteArray::number(16 << 20) + "\r\n\r\n";
    const Sockets senders = openConnections(service, "127.0.0.2", SENDERS, head);
    const QByteArray piece(8192, 'x');
    QTimer pressing;
    QObject::connect(&pressing, &QTimer::timeout, [&] {
        for (const auto& socket : senders)
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0)
                socket->write(piece);
    });
    pressing.start(0);
    const auto answered = [&] {
        return std::ranges::count_if(senders, [](const auto& socket) {
            return socket->bytesAvailable() > 0 || socket->state() != QAbstractSocket::ConnectedState;
        });
    };
    EXPECT_TRUE(waitUntil([&] { return answered() == SENDERS; }));
    pressing.stop();
    EXPECT_EQ(answered(), SENDERS);
    for (const auto& socket : senders) {
        const QByteArray answer = socket->readAll();
        EXPECT_TRUE(answer.isEmpty() || answer.startsWith("HTTP/1.1 408")) << answer.constData();
    }
}

TEST(ServiceConnections, AHeadOfMoreThanAHundredFieldsIsRefused)
{
    const ServiceProcess service;
    // The request of no calls has two fields of its own.
    const std::pair<int, const char*> heads[] = {
        {100, "HTTP/1.1 200"}, {101, "HTTP/1.1 400"}, {16'000, "HTTP/1.1 400"}};
    for (const auto& [fields, status] : heads) {
        QByteArray request = emptyRequest();
        request.insert(request.indexOf("\r\n") + 2, QByteArray("a:\r\n").repeated(fields - 2));
        const Sockets sent = openConnections(service, "127.0.0.2", 1, request);
        EXPECT_TRUE(waitUntil([&] { return sent.front()->bytesAvailable() > 0; }));
        const QByteArray answer = sent.front()->readAll();
        EXPECT_TRUE(answer.startsWith(status)) << fields << ' ' << answer.constData();
    }
}

TEST(ServiceConnections, AReaderThatTakesItsAnswerSteadilyKeepsItWhenAnswersRunShort)
{
    // The answers' budget holds eight pictures of 32 MiB: the ninth cuts off the one whose reader has taken nothing for
    // longest, not the one that is read all along.
    constexpr qint64 PICTURE = 32 << 20;
    constexpr int UNREAD = 7;
    const QTemporaryDir pictures;
    QFile large(pictures.filePath("large.png"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(QByteArray(PICTURE, 'p'));
    large.close();
    const ServiceProcess service({"--images", pictures.path()});
    const QByteArray get = "GET /images/large.png HTTP/1.1\r\n\r\n";

    const Sockets steady = connectionsSending(service, "127.0.0.2", 1, get);
    QTcpSocket& reader = *steady.front();
    // The system would otherwise grow its buffer until it held the whole answer.
    reader.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 256 << 10);
    reader.setReadBufferSize(128 << 10);
    qint64 read = 0;
    QTimer reading;
    QObject::connect(&reading, &QTimer::timeout, [&] { read += reader.readAll().size(); });
    reading.start(20);

    Sockets unread;
    for (int each = 0; each < UNREAD; ++each) {
        Sockets one = openConnections(service, "127.0.0.3", 1, get);
        one.front()->setReadBufferSize(4096);
        EXPECT_TRUE(waitUntil([&] { return one.front()->bytesAvailable() > 0; }));
        unread.push_back(std::move(one.front()));
    }
    // The steady reader takes a few more pieces after the others stopped taking theirs.
    const qint64 readBefore = read;
    EXPECT_TRUE(waitUntil([&] { return read > readBefore + (3 << 20); }));
    const Sockets ninth = openConnections(service, "127.0.0.4", 1, get);
    ninth.front()->setReadBufferSize(4096);
    EXPECT_TRUE(waitUntil([&] { return ninth.front()->bytesAvailable() > 0; }));

    EXPECT_TRUE(waitUntil([&] { return read > PICTURE || reader.state() != QAbstractSocket::ConnectedState; }));
    EXPECT_GT(read, PICTURE);
    // The first of the unread answers ends before it is whole.
    QTcpSocket& first = *unread.front();
    first.setReadBufferSize(0);
    qint64 received = 0;
    EXPECT_TRUE(waitUntil([&] {
        received += first.readAll().size();
        return first.state() != QAbstractSocket::ConnectedState || received > PICTURE;
    }));
    EXPECT_LT(received, PICTURE);
}

TEST(ServiceConnections, AStopGivesTheAnswersThatAreNotReadAFewSecondsOnly)
{
    const QTemporaryDir pictures;
    QFile large(pictures.filePath("large.png"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(QByteArray(32 << 20, 'p'));
    large.close();
    ServiceProcess service({"--images", pictures.path()});
    const Sockets unread = openConnections(service, "127.0.0.2", 4, "GET /images/large.png HTTP/1.1\r\n\r\n");
    for (const auto& socket : unread)
        socket->setReadBufferSize(4096);
    EXPECT_TRUE(waitUntil(
        [&] { return std::ranges::all_of(unread, [](const auto& socket) { return socket->bytesAvailable() > 0; }); }));

    QElapsedTimer stopping;
    stopping.start();
    EXPECT_EQ(service.stop().exitCode, 0);
    EXPECT_LT(stopping.elapsed(), 6'000);
}

/// Whether the service has acknowledged every byte that was written to `socket`.
bool allAcknowledged(const QTcpSocket& socket)
{
    int unacknowledged = 0;
    return socket.bytesToWrite() == 0 && ioctl(int(socket.socketDescriptor()), SIOCOUTQ, &unacknowledged) == 0
           && unacknowledged == 0;
}

TEST(ServiceConnections, AStopRefusesAsBusyTheRequestsThatWaitForMemory)
{
    // Bodies that are still arriving hold some 140 MiB of the requests' 384, so a whole request whose decoding may take
    // 256 waits for memory, having changed nothing.
    constexpr int SENDERS = 9;
    constexpr qsizetype BODY = 16 << 20;
    ServiceProcess service({"--request-limit", "60"});
    const auto head = [](qsizetype length) {
        return "POST /Services/index.php HTTP/1.1\r\nContent-Type: application/x-amf\r\nContent-Length: "
               + QByteArray::number(length) + "\r\n\r\n";
    };
    const Sockets arriving =
        connectionsSending(service, "127.0.0.2", SENDERS, head(BODY) + QByteArray(BODY - (1 << 20), 'x'));
    EXPECT_TRUE(waitUntil(
        [&] { return std::ranges::all_of(arriving, [](const auto& each) { return allAcknowledged(*each); }); }));
    // An answer from another address, so that the service has read the bodies before the request that waits.
    EXPECT_TRUE(answerFrom(service, "127.0.0.3").startsWith("HTTP/1.1 200"));
    const Sockets waiting = connectionsSending(service, "127.0.0.4", 1, head(4 << 20) + QByteArray(4 << 20, 'x'));
    EXPECT_TRUE(waitUntil([&] { return allAcknowledged(*waiting.front()); }));

    EXPECT_EQ(service.stop().exitCode, 0);
    QTcpSocket& refused = *waiting.front();
    EXPECT_TRUE(waitUntil([&] { return refused.state() != QAbstractSocket::ConnectedState; }));
    const QByteArray answer = refused.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 503")) << answer.constData();
    EXPECT_TRUE(answer.contains("The service is busy. Try again in a moment."));
}

TEST_F(ServiceLimits, AStopDoesNotWaitForTheRequestsThatWaitForATransaction)
{
    // Ann's open transaction has written club K, so a one-call save of K from another connection waits for it to end,
    // for up to 10 seconds after it was last used. The call before it in its packet, which creates club L, has run.
    const auto open = begin();
    open->call("ClubService/Update", {record("K", {{"clubName", "Kept open"}})});
    const QByteArray content = AmfPacket::frame(
        {AmfMessage{"v1/ClubService/Create", "/1", AmfList{record("L", {{"accountUID", account}})}}.encode(),
         AmfMessage{"v1/ClubService/Update", "/2", AmfList{record("K", {{"clubName", "Single"}})}}.encode()});
    const Sockets waiting = connectionsSending(
        service, "127.0.0.2", 1,
        "POST /Services/index.php HTTP/1.1\r\nContent-Type: application/x-amf\r\nX-Tarvello-Autocommit: 1\r\n"
        "Authorization: Bearer "
            + ann.token.toUtf8() + "\r\nContent-Length: " + QByteArray::number(content.size()) + "\r\n\r\n" + content);
    EXPECT_TRUE(waitUntil([&] { return ann.live("ClubService/GetAll", root).size() == 2; }));
    open->call("TransactionService/checkPointTransaction");

    QElapsedTimer stopping;
    stopping.start();
    EXPECT_EQ(service.stop().exitCode, 0);
    // The save would have waited twice as long.
    EXPECT_LT(stopping.elapsed(), 5'000);
    QTcpSocket& refused = *waiting.front();
    EXPECT_TRUE(waitUntil([&] { return refused.state() != QAbstractSocket::ConnectedState; }));
    const QByteArray answer = refused.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 503")) << answer.constData();
    EXPECT_TRUE(answer.contains("The service is busy. Try again in a moment."));

    // The call that ran is kept, as after a connection lost once a write is done; the one that waited did nothing.
    service.restart();
    EXPECT_THAT(ann.live("ClubService/GetAll", root), ElementsAre("K", "L"));
    EXPECT_THAT(column(ann.call("ClubService/GetAll", {root}), "CLUB_NAME"), ElementsAre("", ""));
}

TEST(ServiceConnections, PicturesThatAreNotReadAreHeldInTheAnswersBudget)
{
    // The answers' budget holds eight pictures of 32 MiB; the reader of the first waits longest and is cut off.
    constexpr int READERS = 9;
    const QTemporaryDir pictures;
    QFile large(pictures.filePath("large.png"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(QByteArray(32 << 20, 'p'));
    large.close();
    const ServiceProcess service({"--images", pictures.path()});
    Sockets unread;
    for (int reader = 0; reader < READERS; ++reader) {
        Sockets one = openConnections(service, "127.0.0.2", 1, "GET /images/large.png HTTP/1.1\r\n\r\n");
        one.front()->setReadBufferSize(4096);
        EXPECT_TRUE(waitUntil([&] { return one.front()->bytesAvailable() > 0; }));
        unread.push_back(std::move(one.front()));
    }
    // The first reader now reads on: its answer ends before it is whole.
    QTcpSocket& first = *unread.front();
    first.setReadBufferSize(0);
    qint64 received = 0;
    EXPECT_TRUE(waitUntil([&] {
        received += first.readAll().size();
        return first.state() != QAbstractSocket::ConnectedState || received > (32 << 20);
    }));
    EXPECT_LT(received, 32 << 20);
}

} // namespace
} // namespace tarvello
