#include "views/component/ImportMeetViewVC.h"

#include "meetmodel/model/proxy/EntrantProxy.h"
#include "platform/base/Folders.h"
#include "platform/ui/ViewNavigator.h"
#include "support/gui/ExampleMeet.h"
#include "views/classes/ImportDataGrid.h"

#include <QDir>

namespace tarvello {
namespace {

using namespace AppNotifications;

const QStringList GROUPS{"vcSelectFile", "vcFieldList", "vcProgress", "vcComplete"};

struct ImportScreen : testing::Test
{
    explicit ImportScreen(const AppSetup& setup = {PHONE_SIZE})
        : app(setup)
    {
        if (setup.sources == "Shared")
            app.registerUser();
        app.storeAll(MeetBuilder(app.root()).meet);
        app.restart();
        ExampleMeet::copyToDocuments();
    }

    Ref<MeetVO> meet() const { return app.root()->meets().getItemAt(0); }
    QString group() const { return app.shown(GROUPS).join(','); }
    void openScreen() { app.choose("Spring Open", "Import"); }

    static void write(const QString& name, const QByteArray& text)
    {
        QFile file(Folders::documents() + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    /// Acts in the middle of a command's work, at its first report of progress.
    void atProgress(const std::function<void(ImportMeetViewVC&)>& act)
    {
        app.onHeard = [act, screen = app.screen().find<ImportMeetViewVC>(), done = false](const auto& heard) mutable {
            if (heard.name == MEET_IMPORT_PROGRESS && !std::exchange(done, true))
                act(*screen);
        };
    }
    static void cancel(ImportMeetViewVC& screen) { screen.request(AppEvent::IMPORT_CANCEL); }
    static void leave(ImportMeetViewVC& screen) { screen.navigator()->popView(); }

    void mapExample()
    {
        openScreen();
        app.open("fileListing", ExampleMeet::FILE_NAME);
        ExampleMeet::mapColumns(app);
    }

    RunningApp app;
};

struct ExampleImport : ImportScreen, testing::WithParamInterface<AppSetup>
{
    ExampleImport()
        : ImportScreen(GetParam())
    {
    }
};

TEST_P(ExampleImport, IsStoredOnceHoweverOftenItIsImported)
{
    write("engine.exe", QByteArray("\177ELF\2\1\1\0", 8).repeated(64));
    openScreen();
    app.screenshot("import-file");
    app.open("fileListing", "engine.exe");
    app.screenshot("import-refused");
    EXPECT_EQ(app.confirm(),
              "ApplicationMediator:Application Error: engine.exe is not a text file, so nothing was imported.");
    EXPECT_EQ(group(), "vcSelectFile");

    app.open("fileListing", ExampleMeet::FILE_NAME);
    app.screenshot("import-unmapped");
    ExampleMeet::mapColumns(app);
    app.screenshot("import-mapped");
    app.tap("btnFields");
    app.screenshot("import-complete");
    EXPECT_EQ(app.textOf("lbOutcomeDetail"), "Added to Spring Open: 5 clubs, 60 competitors, 5 events and 50 entries.");
    app.tap("btnOk");

    // After a restart the entrants are not loaded, so the screen has to wait for them.
    app.restart();
    ExampleMeet::importInto(app);
    app.restart();

    EXPECT_THAT(app.takeErrors(), IsEmpty());
    EXPECT_EQ(app.root()->clubs().length(), 5);
    EXPECT_EQ(meet()->meetCompetitors().length(), 60);
    for (const auto& entry : meet()->meetCompetitors())
        EXPECT_EQ(entry->chipID, ExampleMeet::tagOf(entry->raceNumber));

    QStringList events;
    for (const auto& event : meet()->meetEvents()) {
        app.proxy<EntrantProxy>().getList(event);
        app.finishWork();
        events.append(u"%1 %2 %3 %4x%5"_s.arg(event->eventName, event->format().name(), event->typeResult().name())
                          .arg(event->entrants().length())
                          .arg(event->entrants().getItemAt(0)->members().length()));
    }
    EXPECT_THAT(events, testing::UnorderedElementsAre(
                            "Beach Sprint HeatToFinal Placing 16x1", "Board Race RoundRobin Placing 12x1",
                            "Ski Race GradedRounds Placing 12x1", "Beach Relay HeatToFinal Placing 5x4",
                            "Surf Pairs HeatToFinal Points 5x2"));
}

INSTANTIATE_TEST_SUITE_P(, ExampleImport,
                         testing::Values(AppSetup{}, AppSetup{PHONE_SIZE, "Shared"},
                                         AppSetup{TABLET_SIZE, "Local", InputMode::Mouse}),
                         testing::PrintToStringParamName());

TEST_F(ImportScreen, TheBrowserStaysBelowTheDocumentsFolderAndSurvivesABadFile)
{
    QDir(Folders::documents()).mkdir("winter");
    write("winter/empty.txt", "");
    write("winter/gone.csv", "Okafor\n");
    openScreen();
    EXPECT_THAT(app.list("fileListing").labels(), ElementsAre("winter/", ExampleMeet::FILE_NAME));
    EXPECT_FALSE(app.screen().find("btnGoUp")->isEnabled());

    app.open("fileListing", "winter/");
    EXPECT_EQ(app.textOf("currentDirLabel"), "Browsing: winter");
    QFile::remove(Folders::documents() + "/winter/gone.csv");
    app.open("fileListing", "gone.csv");
    EXPECT_TRUE(app.confirm().contains("gone.csv"));
    EXPECT_EQ(group(), "vcSelectFile");

    app.open("fileListing", "empty.txt");
    app.screenshot("import-empty");
    EXPECT_FALSE(app.screen().find("btnFields")->isEnabled());
    app.tap("btnCancel");
    app.tap("btnGoUp");
    EXPECT_EQ(app.textOf("currentDirLabel"), "Browsing: ");

    app.tap("btnHome");
    openScreen();
    EXPECT_EQ(group(), "vcSelectFile") << "a cancelled mapping is not resumed";
}

TEST_F(ImportScreen, ACancelWhileLoadingSaysThatNothingWasImported)
{
    mapExample();
    atProgress(cancel);
    app.tap("btnFields");
    EXPECT_EQ(app.textOf("lbOutcome"), "Nothing was imported");
    app.screenshot("import-cancelled");

    app.tap("btnOk");
    openScreen();
    EXPECT_EQ(group(), "vcSelectFile");
    app.restart();
    EXPECT_TRUE(meet()->meetCompetitors().isEmpty());
}

TEST_F(ImportScreen, AnotherFileIsReadAfterACancelAndNothingLoadsBeforeItIsMapped)
{
    write("long.csv", QByteArray("Okafor,Bayside\n").repeated(250));
    openScreen();
    atProgress(cancel);
    app.open("fileListing", "long.csv");
    EXPECT_EQ(group(), "vcSelectFile");

    atProgress([this](ImportMeetViewVC&) { app.send(ModelNotifications::CLUBS_REFRESHED, app.root()); });
    app.open("fileListing", "long.csv");
    EXPECT_EQ(group(), "vcFieldList");
    EXPECT_THAT(app.take(MEET_IMPORT_COMPLETE), IsEmpty());
}

TEST_F(ImportScreen, AnImportThatWentOnWithoutItsScreenIsTakenUpWhereItStands)
{
    write("long.csv", QByteArray("Okafor,Bayside\n").repeated(250));
    openScreen();
    atProgress(leave);
    app.open("fileListing", "long.csv");

    openScreen();
    EXPECT_EQ(app.screen().find<ImportDataGrid>()->rows().size(), 250);
    ExampleMeet::mapColumn(app, "Col1", "Club.Name");
    leave(*app.screen().find<ImportMeetViewVC>());
    app.finishWork();

    openScreen();
    atProgress(leave);
    app.tap("btnFields");

    openScreen();
    EXPECT_EQ(app.textOf("lbOutcome"), "Import complete");
    EXPECT_THAT(each(app.root()->clubs(), &BaseVO::description), ElementsAre("Bayside"));
}

struct ImportScreenOnTheService : ImportScreen
{
    ImportScreenOnTheService()
        : ImportScreen({PHONE_SIZE, "Shared"})
    {
    }
};

TEST_F(ImportScreenOnTheService, AFailureIsShownAndIsNoSuccess)
{
    mapExample();
    atProgress([this](ImportMeetViewVC&) { app.service().kill(); });
    app.tap("btnFields");
    EXPECT_NE(app.dialog(), "");
    EXPECT_EQ(app.textOf("lbOutcome"), "Nothing was imported");
}

TEST_F(ImportScreenOnTheService, TheWaitForListsThatDoNotComeCanBeCancelled)
{
    mapExample();
    app.service().kill();
    app.root()->refresh();
    app.tap("btnFields");
    app.confirm();
    EXPECT_EQ(group(), "vcProgress");
    app.screenshot("import-progress");

    app.tap("btnCancel");
    app.service().restart();
    app.perform(ModelNotifications::REFRESH_MODEL);
    EXPECT_EQ(group(), "vcSelectFile");
    EXPECT_THAT(app.take(MEET_IMPORT_COMPLETE), IsEmpty());
}

} // namespace
} // namespace tarvello
