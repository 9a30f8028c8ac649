#include "controller/DeploymentSettings.h"
#include "meetmodel/classes/ConfigManager.h"
#include "meetmodel/model/vo/CredentialsVO.h"
#include "model/proxy/DataSourceProxy.h"
#include "platform/base/Folders.h"
#include "support/MeetDriver.h"

#include <QDir>

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;

auto sourceNames(const StartedFacade& app)
{
    return each(app.proxy<DataSourceProxy>().dataSources(), &AppDataSource::name);
}

TEST(DeploymentSettingsTest, NamesTheVariableOfABadValueWithoutShowingSecrets)
{
    const std::pair<const char*, const char*> cases[] = {
        {"TARVELLO_SERVER", ""},
        {"TARVELLO_SERVER", "meets.example.org"},
        {"TARVELLO_SERVER", "ftp://localhost/"},
        {"TARVELLO_SERVER", "http://meets.example.org/"},
        {"TARVELLO_SERVER", "https://ann:secret@meets.example.org/"},
        {"TARVELLO_SERVER", "https://meets.example.org/?secret"},
        {"TARVELLO_SOURCES", ""},
        {"TARVELLO_SOURCES", "Shared,Remote"},
        {"TARVELLO_DB_ENCRYPTION", "perhaps"},
        {"TARVELLO_DB_PASSWORD", ""},
        {"TARVELLO_PAYMENT_CUSTOMER", ""},
    };
    for (const auto& [name, value] : cases) {
        const ScopedVariable variable(name, value);
        const QString error = errorOf(DeploymentSettings::fromEnvironment).value_or("");
        EXPECT_TRUE(error.startsWith(name) && !error.contains("secret")) << name << '=' << value;
    }
}

TEST(DeploymentSettingsTest, DefaultsToTheServiceOnThisMachine)
{
    const ScopedVariable server("TARVELLO_SERVER", {});
    const ScopedVariable sources("TARVELLO_SOURCES", {});
    const auto settings = DeploymentSettings::fromEnvironment();
    EXPECT_EQ(settings.server, "http://127.0.0.1:8470/");
    EXPECT_THAT(settings.sources, ElementsAre("Shared"));
}

TEST(StartupTest, FillsTheConfigurationAndOpensOnlyTheChosenSources)
{
    const ScopedVariable customer("TARVELLO_PAYMENT_CUSTOMER", "club-7");
    StartedFacade app("Local, LocalSyncDB", "https://meets.example.org/north");

    const auto& config = ConfigManager::getInstance();
    EXPECT_EQ(config.endpoint(), "https://meets.example.org/north//Services/index.php");
    EXPECT_EQ(config.CLUB_IMAGE_URL, "https://meets.example.org/north/images/");
    EXPECT_EQ(config.Auto_Refresh_Time, 5'400'000);
    EXPECT_EQ(config.paymentCustomerId, "club-7");

    EXPECT_THAT(sourceNames(app), testing::UnorderedElementsAre("Local", "LocalSyncDB"));
    EXPECT_THAT(app.names({MODEL_CHANGED, APP_ERROR}), ElementsAre(MODEL_CHANGED, MODEL_CHANGED));
    EXPECT_NE(app.root("Local"), app.root("LocalSyncDB"));
    EXPECT_EQ(MeetVO::create(app.root())->accountUID(), "local");
}

TEST(StartupTest, TellsOfASourceThatCannotBeOpenedOnceThereIsAListener)
{
    for (const QString file : {"Tarvello.db", "cache_Tarvello.db"}) {
        QDir(Folders::storage()).removeRecursively();
        QDir(Folders::storage()).mkpath(file);
        const bool sync = file == "Tarvello.db";

        StartedFacade app("Local,LocalSyncDB");
        EXPECT_THAT(sourceNames(app), ElementsAre(sync ? "Local" : "LocalSyncDB"));
        EXPECT_EQ(app.take(MODEL_CHANGED).size(), 2);
        EXPECT_THAT(app.takeErrors(),
                    ElementsAre(u"Cannot open the data source \"%1\": unable to open database file"_s.arg(
                        sync ? "LocalSyncDB" : "Local")));
    }
}

TEST(StartupTest, AnEncryptedDatabaseOpensOnlyWithItsPassword)
{
    const ScopedVariable encryption("TARVELLO_DB_ENCRYPTION", "true");
    StartedFacade app("Local");
    MeetDriver(app).createMeet();
    EXPECT_THAT(MeetDriver::readStore("Local"), ElementsAre("meet Spring Open Configure"));

    const ScopedVariable password("TARVELLO_DB_PASSWORD", "another one");
    app.restart();
    EXPECT_THAT(sourceNames(app), IsEmpty());
    EXPECT_EQ(app.takeErrors().size(), 1);
}

TEST(StartupTest, WithoutARemoteSourceALoginOrRegistrationIsRejected)
{
    StartedFacade app("Local");
    app.perform(LOGIN_COMMAND);
    app.perform(REGISTER_COMMAND, std::make_shared<CredentialsVO>("ann", "secret"));
    app.perform(REGISTER_COMMAND);
    app.perform(LOGOUT_COMMAND);
    EXPECT_THAT(app.names({NOTIFY_LOGIN_SUCCESS, NOTIFY_LOGIN_REJECT, NOTIFY_LOGOUT_SUCCESS}),
                ElementsAre(NOTIFY_LOGIN_REJECT, NOTIFY_LOGIN_REJECT, NOTIFY_LOGOUT_SUCCESS));
}

} // namespace
} // namespace tarvello
