#include "platform/amf/AmfPacket.h"
#include "platform/amf/AmfReader.h"
#include "service/Service.h"

#include <QTemporaryDir>

#include <cstdlib>

using namespace tarvello;

namespace {

/// The methods that a call may name; a call names one by a byte, so that the fuzzer need not guess the names.
QStringList methodNames()
{
    QStringList names{"TransactionService/beginTransaction",
                      "TransactionService/checkPointTransaction",
                      "TransactionService/commitTransaction",
                      "TransactionService/rollBackTransaction",
                      "SecurityService/logout",
                      "SecurityService/setClient",
                      "SecurityService/createAccount",
                      "SecurityService/getUserProfiles",
                      "SecurityService/getAccountProfiles",
                      "SecurityService/getUsers",
                      "SecurityService/getAccounts",
                      "CartService/ProcessPayment",
                      "MeetService/GetAllByCompetitor",
                      "CompetitorService/GetAllByMeet",
                      "MeetCompetitorService/GetAllByMeet",
                      "MeetCompetitorService/GetAllByCompetitor",
                      "MeetCompetitorService/updateCheckin",
                      "EntrantService/GetAllByMeet",
                      "EntrantService/LoadByMeetCompetitor",
                      "EntrantService/updateCheckin",
                      "EntrantService/CreateMember",
                      "EntrantService/RemoveMember",
                      "RoundService/generateRounds",
                      "RaceService/GetAllByMeetEvent",
                      "ResultService/GetAllByMeetEvent",
                      "ResultService/saveAll",
                      "ResultService/updateCheckin",
                      "ResultService/createMember",
                      "ResultService/updateMember",
                      "ResultService/removeMember",
                      "ResultService/removeAllMembers"};
    for (const char* service :
         {"AlleyService", "ClubService", "CompetitorService", "MeetService", "MeetEventService", "EntrantService",
          "MeetCompetitorService", "RoundService", "RaceService", "ResultService"}) {
        for (const char* method : {"GetAll", "Create", "Update", "Delete", "DeleteAll", "updateStatus"})
            names.append(QString::fromLatin1(service) + u'/' + QString::fromLatin1(method));
    }
    return names;
}

/// Leaves out a call whose arguments the writer refuses, such as a sealed member without a name, which a reader takes.
QByteArray packetOf(const std::vector<AmfMessage>& calls)
{
    QByteArrayList encoded;
    for (const AmfMessage& call : calls) {
        try {
            encoded.append(call.encode());
        } catch (const AmfError&) {
        }
    }
    return AmfPacket::frame(encoded);
}

/// One database for the whole run, with a user who holds every role, as the first user of a service does.
class World
{
public:
    World()
        : m_database(m_folder.filePath("service.db"))
        , m_service(m_database, {})
    {
        const AmfList arguments{AmfObject{{{"username", "fuzz"}}}, "fuzz password"};
        const QByteArray reply = m_service.answer(packetOf({{"v1/SecurityService/register", "/1", arguments}}), {});
        token = AmfPacket::decode(reply).messages.at(0).value["access_token"].toText();
        if (token.isEmpty())
            std::abort();
    }

    Service& service() { return m_service; }

    QString token;

private:
    QTemporaryDir m_folder;
    Database m_database;
    Service m_service;
};

/// The first byte chooses the headers. With its top bit set the rest is a whole packet; otherwise it is a list of
/// calls, each a byte that chooses the method and the AMF3 value of its arguments.
QByteArray requestOf(quint8 flags, QByteArrayView rest)
{
    if (flags & 0x80)
        return rest.toByteArray();

    static const QStringList names = methodNames();
    std::vector<AmfMessage> calls;
    AmfReader reader(rest);
    try {
        while (!reader.atEnd() && calls.size() < 20) {
            const QString& name = names.at(reader.read<quint8>() % names.size());
            AmfValue arguments = reader.atEnd() ? AmfValue(AmfList()) : reader.readAmf3();
            if (!arguments.isList())
                arguments = AmfList{arguments};
            calls.push_back({"v1/" + name, u"/%1"_s.arg(calls.size() + 1), arguments});
        }
    } catch (const AmfError&) {
    }
    return packetOf(calls);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    static World world;
    if (size == 0)
        return 0;

    const quint8 flags = data[0];
    const Envelope envelope{.token = flags & 1 ? world.token : (flags & 2 ? "nonsense" : ""),
                            .connection = flags & 4 ? u"c%1"_s.arg(flags >> 3 & 3) : "",
                            .autocommit = bool(flags & 0x20)};
    const QByteArray request = requestOf(flags, QByteArrayView(data + 1, qsizetype(size - 1)));
    QByteArray reply;
    try {
        reply = world.service().answer(request, envelope);
    } catch (const AmfError&) {
        return 0;
    }

    // Every call gets an answer that the client can read.
    if (AmfPacket::decode(reply).messages.size() != AmfPacket::decode(request).messages.size())
        std::abort();
    return 0;
}
