#include "model/connection/RemoteConnection.h"
#include "model/datasource/AMFPHPDataSource.h"
#include "platform/remoting/RemotingConnection.h"
#include "support/MeetDriver.h"
#include "support/Relay.h"

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace std::chrono_literals;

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
