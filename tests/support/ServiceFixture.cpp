/*
 * Lets tests call the service as a client would, either with raw HTTP over plain sockets or
 * through a `Device` that turns the asynchronous connection into blocking calls. Both ways add the
 * "v1/" prefix to method names. The fixture registers a user on a fresh `Device` and uses it to
 * store one linked set of records for the tests to work on.
 */
#include "support/ServiceFixture.h"

#include <QTcpSocket>

namespace tarvello {
namespace {

// Registration and login both derive the password here, so a test needs only the name: "ann" gives
// "secret-of-ann".
QString passwordOf(const QString& name)
{
    return "secret-of-" + name;
}

} // namespace

// GoogleTest finds this overload by the argument's type and uses it in failure messages. Lists and
// objects are printed recursively through `PrintToString`, which comes back here for each item.
void PrintTo(const AmfValue& value, std::ostream* out)
{
    *out << (value.isList() || value.isObject() ? "{" : value.toOptionalText().value_or("null").toStdString());
    for (const AmfValue& item : value.list())
        *out << testing::PrintToString(item) << ' ';
    for (const auto& [name, member] : value.object().members)
        *out << name.toStdString() << '=' << testing::PrintToString(member) << ' ';
    *out << (value.isList() || value.isObject() ? "}" : "");
}

AmfValue record(const QString& uid, Members members)
{
    return AmfObject{std::move(members)}.set("uid", uid);
}

AmfValue choice(const QString& name)
{
    return AmfObject{{{"name", name}, {"description", "Something else"}}};
}

std::vector<QString> column(const AmfValue& rows, const char* key)
{
    return each(rows.list(), [key](const AmfValue& row) { return row[key].toText(); });
}

namespace {

/// The whole responses to one request that is written out by hand and sent `times` at once.
std::vector<QByteArray> respondAtOnce(const ServiceProcess& service, const QByteArray& head, const QByteArray& content,
                                      int times, const QString& from)
{
    // The sockets are held by pointer because a `QTcpSocket` can be neither copied nor moved when
    // the vector grows.
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < times; ++i) {
        auto& socket = *sockets.emplace_back(std::make_unique<QTcpSocket>());
        // Binding before connecting sets the address that the service sees as the client's.
        socket.bind(QHostAddress(from));
        socket.connectToHost("127.0.0.1", quint16(QUrl(service.address()).port()));
        // `head` comes without its closing blank line, which is added here after the header that
        // asks the service to close. The closed connection is what marks the response as complete.
        socket.write(head + "\r\nConnection: close\r\n\r\n" + content);
    }
    // All requests are under way before this one wait, which is what makes them simultaneous. What
    // a socket received stays readable after it disconnects.
    EXPECT_TRUE(waitUntil([&] {
        return std::ranges::all_of(
            sockets, [](const auto& socket) { return socket->state() == QAbstractSocket::UnconnectedState; });
    }));
    return each(sockets, [](const auto& socket) { return socket->readAll(); });
}

} // namespace

QByteArray respond(const ServiceProcess& service, const QByteArray& head, const QByteArray& content,
                   const QString& from)
{
    return respondAtOnce(service, head, content, 1, from).front();
}

std::vector<AmfMessage> answers(const ServiceProcess& service, const std::vector<AmfMessage>& calls,
                                const QString& from)
{
    return answersAtOnce(service, calls, 1, from).front();
}

// Encodes the packet once and sends the same bytes on every connection. The outer list has one
// entry for each connection, the inner one the replies in that packet.
std::vector<std::vector<AmfMessage>> answersAtOnce(const ServiceProcess& service, const std::vector<AmfMessage>& calls,
                                                   int times, const QString& from)
{
    QByteArrayList encoded;
    for (const AmfMessage& call : calls)
        encoded.append(AmfMessage{"v1/" + call.target, call.response, call.value}.encode());
    const QByteArray content = AmfPacket::frame(encoded);
    const QByteArray head = "POST /Services/index.php HTTP/1.1\r\nContent-Type: application/x-amf\r\nContent-Length: "
                            + QByteArray::number(content.size());
    std::vector<std::vector<AmfMessage>> replies;
    for (const QByteArray& response : respondAtOnce(service, head, content, times, from)) {
        const qsizetype body = response.indexOf("\r\n\r\n");
        // A response without the blank line that ends its head, such as an empty one from a
        // refused connection, yields an empty list rather than an error.
        replies.push_back(body < 0 ? std::vector<AmfMessage>() : AmfPacket::decode(response.sliced(body + 4)).messages);
    }
    return replies;
}

Device::Device(const ServiceProcess& service, QString token, Mode mode)
    : token(std::move(token))
{
    connection.autocommit = mode == Autocommit;
    // Reads the member, not the constructor's parameter of the same name, which has been moved
    // from. A token that `registerAs` or `logIn` stores later is therefore used without opening
    // the connection again.
    connection.tokenProvider = [this] { return this->token; };
    connection.open(service.endpoint());
}

// Turns one asynchronous call into a blocking one. A result, a fault and a connection status event
// all end up in `answer`, the status as a fault with its code and description, and the wait ends
// when any of them has come.
std::variant<AmfValue, AmfFault> Device::exchange(const QString& method, AmfList arguments)
{
    std::optional<std::variant<AmfValue, AmfFault>> answer;
    const auto keep = [&](const auto& outcome) { answer = outcome; };
    // The listener is tied to this object, which lives only as long as this call, because the
    // lambda refers to local variables.
    const QObject waiting;
    connection.addEventListener<NetStatusEvent>(NetStatusEvent::NET_STATUS, &waiting, [&](NetStatusEvent& event) {
        keep(AmfFault{event.code, event.description});
    });
    connection.call("v1/" + method, std::move(arguments), {keep, keep});
    // Without an answer in time this raises an error, so that silence is never taken for a fault
    // that the service reported.
    if (!waitUntil([&] { return answer.has_value(); }))
        throw Error(method + " is never answered");
    return *answer;
}

AmfValue Device::call(const QString& method, AmfList arguments)
{
    const auto answer = exchange(method, std::move(arguments));
    if (const auto* fault = std::get_if<AmfFault>(&answer))
        throw Error(method + ": " + fault->message);
    return std::get<AmfValue>(answer);
}

QString Device::refusal(const QString& method, AmfList arguments)
{
    const auto answer = exchange(method, std::move(arguments));
    const auto* fault = std::get_if<AmfFault>(&answer);
    // A fault must also carry a message, so each test that checks for a refusal checks this too.
    EXPECT_TRUE(!fault || !fault->message.isEmpty());
    return fault ? fault->code : QString();
}

AmfValue Device::registerAs(const QString& name)
{
    const AmfValue reply = call("SecurityService/register", {record("U", {{"username", name}}), passwordOf(name)});
    // Registration returns the token under "access_token", whereas login returns it under "token".
    token = reply["access_token"].toText();
    return reply;
}

AmfValue Device::logIn(const QString& name, const QString& profile)
{
    const AmfValue reply =
        call("SecurityService/login", {record("U", {{"username", name}}), passwordOf(name), profile});
    token = reply["token"].toText();
    return reply;
}

std::vector<QString> Device::uids(const QString& method, const AmfValue& owner, bool deleted)
{
    const AmfValue rows = call(method, {owner});
    std::vector<QString> uids;
    for (const AmfValue& row : rows.list()) {
        // The uid is taken by position, as the first member of the row, since its name is not the
        // same for every kind of record.
        const QString uid = row.object().members.front().second.toText();
        // A row counts as deleted when either spelling of the flag is set. Only neighbouring
        // repeats are merged: rows A, A, B give A, B, while A, B, A stay three, so the rows of one
        // record have to come together.
        if ((row["DELETED"].toFlag() || row["deleted"].toFlag()) == deleted && (uids.empty() || uids.back() != uid))
            uids.push_back(uid);
    }
    return uids;
}

// The members are initialised in the order they are declared: the service has to be running before
// Ann connects, and registering her supplies the account that the records below belong to.
ServiceFixture::ServiceFixture(QStringList options)
    : service(std::move(options))
    , account(ann.registerAs("ann")["user"]["accountUID"].toText())
{
    const AmfObject member{{{"meet_competitor_uid", "N1"}}};
    // The order matters to anyone adding a record: each one follows those whose uids it names,
    // from club and competitors down to the result.
    const std::pair<QString, AmfValue> records[] = {
        {"Club", record("K", {{"accountUID", account}})},
        {"Competitor", record("C1")},
        {"Competitor", record("C2")},
        {"Meet", record("M", {{"accountUID", account}, {"meetName", "Open"}})},
        {"MeetCompetitor",
         record("N1", {{"meet_uid", "M"}, {"competitor_uid", "C1"}, {"club_uid", "K"}, {"chipID", "tag"}})},
        {"MeetCompetitor", record("N2", {{"meet_uid", "M"}, {"competitor_uid", "C2"}})},
        {"MeetEvent", record("E", {{"meet_uid", "M"}})},
        {"Entrant", record("T", {{"meetEvent_uid", "E"}, {"club_uid", "K"}, {"members", AmfList{"N1", "N2"}}})},
        {"Round", record("R", {{"meetEvent_uid", "E"}})},
        {"Race", record("H", {{"round_uid", "R"}})},
        {"Result", record("S", {{"round_uid", "R"},
                                {"entrant_uid", "T"},
                                {"race_uid", "H"},
                                {"startPosition", 3},
                                {"finishPosition", 1},
                                {"members", AmfList{member}}})},
    };
    // The kind selects the service, so "Club" goes to "ClubService/Create". `call` raises an error
    // on a fault, so no test starts with only some of the records.
    for (const auto& [kind, sent] : records)
        ann.call(kind + "Service/Create", {sent});
}

// The transaction gets a connection of its own with Ann's token, while `ann` stays in autocommit
// mode and can act beside it.
std::unique_ptr<Device> ServiceFixture::begin()
{
    auto device = std::make_unique<Device>(service, ann.token, Device::Transactional);
    device->call("TransactionService/beginTransaction", {nullptr});
    return device;
}

AmfValue ServiceFixture::setMeetStatus(const QString& status, const AmfValue& version)
{
    return ann.call("MeetService/updateStatus", {record("M", {{"status", choice(status)}, {"version", version}})});
}

void ServiceFixture::takeBackFinish()
{
    // Only the uid and the finish are sent, with 0 standing for no finish.
    ann.call("ResultService/Update", {record("S", {{"finishPosition", 0}})});
}

} // namespace tarvello
