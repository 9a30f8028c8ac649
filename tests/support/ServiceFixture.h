#pragma once

#include "platform/remoting/RemotingConnection.h"
#include "support/ServiceProcess.h"
#include "support/Testing.h"

namespace tarvello {

void PrintTo(const AmfValue& value, std::ostream* out);

using Members = std::vector<AmfObject::Member>;

/// A transfer record.
AmfValue record(const QString& uid, Members members = {});

/// An enumeration value as it travels.
AmfValue choice(const QString& name);

/// What each row holds under `key`, as text.
std::vector<QString> column(const AmfValue& rows, const char* key);

/// The whole response to a request that is written out by hand, sent from the loopback address `from`.
QByteArray respond(const ServiceProcess& service, const QByteArray& head, const QByteArray& content = {},
                   const QString& from = "127.0.0.1");

/// The answers to calls that go in one packet, from `from`, without a token; `target`s without "v1/".
std::vector<AmfMessage> answers(const ServiceProcess& service, const std::vector<AmfMessage>& calls,
                                const QString& from = "127.0.0.1");

/// The answers to the same packet sent `times` at once, each on a connection of its own.
std::vector<std::vector<AmfMessage>> answersAtOnce(const ServiceProcess& service, const std::vector<AmfMessage>& calls,
                                                   int times, const QString& from = "127.0.0.1");

/// One connection to the service, whose calls wait for their answers. Method names go without "v1/".
class Device : public QObject
{
public:
    enum Mode { Autocommit, Transactional };

    explicit Device(const ServiceProcess& service, QString token = {}, Mode mode = Autocommit);

    /// The result; raises an error for a fault.
    AmfValue call(const QString& method, AmfList arguments = {});

    /// The code of the fault; "" when the call succeeds.
    QString refusal(const QString& method, AmfList arguments = {});

    /// These answer the login reply and keep its token.
    AmfValue registerAs(const QString& name);
    AmfValue logIn(const QString& name, const QString& profile = {});

    /// The uids of the records that a fetch answers as not deleted, and as deleted.
    std::vector<QString> live(const QString& method, const AmfValue& owner) { return uids(method, owner, false); }
    std::vector<QString> gone(const QString& method, const AmfValue& owner) { return uids(method, owner, true); }

    QString token;
    RemotingConnection connection;

private:
    std::variant<AmfValue, AmfFault> exchange(const QString& method, AmfList arguments);
    std::vector<QString> uids(const QString& method, const AmfValue& owner, bool deleted);
};

/// A service whose first user, Ann, has meet M: the competitors C1 and C2 of club K with entries N1 and N2, event E
/// with team T of both, round R, race H and the team's result S in it.
struct ServiceFixture : testing::Test
{
    explicit ServiceFixture(QStringList options = {});

    /// A connection of Ann's on which a transaction has begun.
    std::unique_ptr<Device> begin();

    AmfValue setMeetStatus(const QString& status, const AmfValue& version = 1);

    /// Takes S's finish back, so that race H has not begun and it and round R may be deleted.
    void takeBackFinish();

    const AmfValue root = record("List");
    ServiceProcess service;
    Device ann{service};
    QString account;
};

} // namespace tarvello
