#include "model/connection/RemoteConnection.h"
#include "model/datasource/AMFPHPDataSource.h"
#include "platform/remoting/RemotingConnection.h"
#include "support/MeetDriver.h"
#include "support/ScriptedServer.h"
#include "support/ServiceProcess.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace std::chrono_literals;

/// Stands between the application and the service and passes each request on, until the test has it hang or answer
/// what a network login page would.
class Relay
{
public:
    enum Mode { Passes, Hangs, AnswersRubbish };

    explicit Relay(const ServiceProcess& service)
        : m_endpoint(service.endpoint())
    {
        m_server.onRequest = [this](const ScriptedServer::Request& request) { pass(request); };
    }

    QString address() const { return m_server.address(); }

    /// From the `number`th request on, counted from 1.
    void misbehave(Mode mode, int number)
    {
        m_mode = mode;
        m_from = m_seen + number;
    }

    void behave() { m_mode = Passes; }

private:
    void pass(const ScriptedServer::Request& request)
    {
        if (++m_seen >= m_from && m_mode == Hangs)
            return m_unanswered.push_back(request);
        if (m_seen >= m_from && m_mode == AnswersRubbish)
            return request.answerRaw("200 OK", "<html><body>Sign in to the hotel network</body></html>",
                                     "Content-Type: text/html\r\n");

        QNetworkRequest onward{QUrl(m_endpoint)};
        for (const QByteArray name :
             {"content-type", "authorization", "x-tarvello-connection", "x-tarvello-autocommit"}) {
            if (request.headers.contains(name))
                onward.setRawHeader(name, request.headers.value(name));
        }
        QNetworkReply* reply = m_network.post(onward, request.body);
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, request] {
            const QByteArray status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toByteArray() + ' '
                                      + reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
            request.answerRaw(status, reply->readAll(), "Content-Type: " + reply->rawHeader("Content-Type") + "\r\n");
            reply->deleteLater();
        });
    }

    QString m_endpoint;
    ScriptedServer m_server;
    QNetworkAccessManager m_network;
    Mode m_mode = Passes;
    int m_seen = 0;
    int m_from = 0;
    std::vector<ScriptedServer::Request> m_unanswered;
};

QString notTheService(const QString& address)
{
    return "The service at " + address.chopped(1) + " answered something that is not the Tarvello service.";
}

struct Misbehaviour
{
    Relay::Mode mode;
    int fromRequest;
};

void PrintTo(const Misbehaviour& misbehaviour, std::ostream* out)
{
    *out << (misbehaviour.mode == Relay::Hangs ? "hangs" : "answers rubbish") << " from request "
         << misbehaviour.fromRequest;
}

/// A meet on the service with its first round generated. The application reaches the service through a relay, and
/// while the relay misbehaves it gives up on a call after a short silence.
class ServiceFault : public testing::TestWithParam<Misbehaviour>
{
protected:
    ServiceFault()
    {
        app.registerUser();
        driver.createMeet();
        driver.importEvent(8, {EventFormatEnum::HEATTOFINAL, 4, 4});
        driver.checkInAll();
        driver.generate();
        app.heard.clear();
    }

    /// Has the service misbehave during `work`, which must end with the message `told`; then has it behave, and
    /// `work` done again must store all that the application shows.
    void failOnceThenSucceed(const std::function<void()>& work, const QString& told)
    {
        const QStringList before = stored();
        const auto source = as<AMFPHPDataSource>(app.source());
        source->setCallTimeout(300ms);
        relay.misbehave(GetParam().mode, GetParam().fromRequest);
        work();
        EXPECT_EQ(app.waitFor({DRAW_ERROR, APP_ERROR}).type, told);
        relay.behave();
        // A loaded machine may take longer than the short silence over a call that goes through.
        source->setCallTimeout(RemotingConnection::DEFAULT_TIMEOUT);

        // As the message asks: a refresh, and the official tries again.
        app.heard.clear();
        driver.load();
        work();
        driver.load();
        EXPECT_THAT(app.names({DRAW_ERROR, APP_ERROR}), IsEmpty());
        EXPECT_EQ(driver.describe(), stored());
        EXPECT_NE(stored(), before);
    }

    /// What the service holds, asked without the relay.
    QStringList stored() const { return MeetDriver::readStore("Shared", service.address()); }

    ServiceProcess service;
    Relay relay{service};
    StartedFacade app{"Shared", relay.address()};
    MeetDriver driver{app};
};

TEST_P(ServiceFault, ADrawIsToldAsFailedLeavesNothingAndCanBeDoneAgain)
{
    const QStringList before = stored();
    const auto draw = [this, &before] {
        app.perform(DRAW_ROUND, driver.round(1));
        if (!app.names({DRAW_ERROR}).isEmpty()) {
            EXPECT_EQ(stored(), before);
        }
    };
    failOnceThenSucceed(draw, "Error encountered during Race Allocation. Refresh and Retry");
    EXPECT_TRUE(driver.round(1)->allInRaces());
}

TEST_P(ServiceFault, AnApplyIsToldAsFailedAndCanBeDoneAgain)
{
    app.perform(DRAW_ROUND, driver.round(1));
    const auto apply = [this] {
        const auto race = driver.round(1)->races().getItem();
        finishByRanking(race);
        driver.finish(race);
    };
    // The status updates that the failed exchange took with it are made again, though the statuses stay the same.
    const bool rubbish = GetParam().mode == Relay::AnswersRubbish;
    failOnceThenSucceed(apply, rubbish ? notTheService(relay.address()) : RemoteConnection::lossError().message);
    EXPECT_EQ(driver.round(1)->races().getItem()->status, RaceStatusEnum::FINISHED);
}

// What answers at the address is told from the first fetch of a run on. Only an address where nothing answers any
// longer is a lost connection.
TEST(ServiceAddress, IsToldWhatAnswersThere)
{
    ScriptedServer webPage;
    webPage.onRequest = [](const ScriptedServer::Request& request) {
        request.answerRaw("200 OK", "<html><body>Welcome</body></html>", "Content-Type: text/html\r\n");
    };
    ScriptedServer otherProgram;
    otherProgram.onRequest = [](const ScriptedServer::Request& request) {
        request.answerRaw("501 Unsupported method ('POST')", "<html><body>Error response</body></html>");
    };
    const SelfSignedCertificate certificate;
    const ServiceProcess untrusted(certificate.serviceOptions());
    ServiceProcess gone;
    gone.kill();

    const std::pair<QString, QString> cases[] = {
        {webPage.address(), notTheService(webPage.address())},
        {otherProgram.address(), notTheService(otherProgram.address())},
        {untrusted.address(), "This device does not trust the certificate of the service at "
                                  + untrusted.address().chopped(1) + ". To trust it, see docs/service.md."},
        {gone.address(), RemoteConnection::lossError().message},
    };
    for (const auto& [address, told] : cases) {
        StartedFacade app("Shared", address);
        MeetDriver(app).load();
        EXPECT_THAT(app.takeErrors(), AllOf(Not(IsEmpty()), testing::Each(told))) << address.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Journey, ServiceFault,
                         testing::Values(Misbehaviour{Relay::Hangs, 1}, Misbehaviour{Relay::Hangs, 2},
                                         Misbehaviour{Relay::AnswersRubbish, 1}));

} // namespace
} // namespace tarvello
