/*
 * Covers the pickers for competitors, clubs and alley types that a registration or another screen
 * opens to have a record chosen. The fixture starts on Okafor's registration, and the tests move
 * into a picker, add, rename or delete records there, and return with Select or Cancel. The
 * recurring question is what happens to a reference when its record is deleted after having been
 * chosen. Restarts before the final checks make sure that stored values are read.
 */
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "support/gui/PeopleScreens.h"

namespace tarvello {
namespace {

struct PeoplePickers : PeopleScreens
{
    PeoplePickers() { openRegistration("Okafor"); }

    // Expects a picker to be open. The typed text makes the new record worth a question, which
    // confirm() answers, and the list must then be as it was.
    void addAndDiscard(const QString& row)
    {
        const QStringList before = app.list().labels();
        app.tap("btnAdd");
        app.enter(row, "Nobody");
        app.tap("btnDiscard");
        app.confirm();
        EXPECT_EQ(app.list().labels(), before);
    }
};

TEST_F(PeoplePickers, TheTickedCompetitorIsHandedBackUnlessDeletedSince)
{
    app.tap("btnAdd");
    addAndDiscard("vcLastName");
    app.tick("vcList", "Moreno");
    // Selecting a row to look at it is not choosing it: Tran is selected, yet the ticked Moreno is
    // handed back.
    app.select("Tran");
    app.tap("btnSelect");
    EXPECT_EQ(app.textOf("vcCompetitor"), "Moreno, Ines");

    app.tap("vcCompetitor");
    app.tick("vcList", "Moreno");
    // The tick is still set when its competitor is deleted. Select must hand back nobody, which
    // the registration then reports on Done.
    app.choose("Moreno", "Delete");
    app.confirm();
    app.tap("btnSelect");
    app.tap("btnDone");
    EXPECT_THAT(app.confirm().toStdString(), testing::EndsWith("Competitor must be selected"));
}

TEST_F(PeoplePickers, ACompetitorAddedWhereNoDataSourceIsKnownWaitsForOne)
{
    // The empty payload leaves the picker without a data source, so adding has to ask for one.
    route(AppEvent::SELECT_COMPETITOR, Payload());
    const QStringList before = app.list().labels();
    app.tap("btnAdd");
    EXPECT_EQ(app.decline(), "Select Data Source");
    app.enter("vcLastName", "Haddad");
    app.tap("btnDone");
    EXPECT_THAT(app.confirm().toStdString(), testing::EndsWith("CompetitorViewVC.validate: error - owner not set"));
    // The refused record stays open for editing, so it has to be discarded before the next
    // attempt.
    EXPECT_TRUE(app.shows("btnDiscard"));
    app.tap("btnDiscard");
    app.confirm();
    EXPECT_EQ(app.list().labels(), before);

    app.tap("btnAdd");
    EXPECT_EQ(app.confirm(), "Select Data Source");
    app.enter("vcLastName", "Haddad");
    app.tap("btnDone");
    EXPECT_EQ(app.dialog(), "");
    app.restart();
    // Competitors are loaded explicitly after the restart, since the search below looks through
    // what is in memory.
    app.proxy<CompetitorProxy>().loadAllCompetitors("Shared");
    app.finishWork();
    EXPECT_TRUE(app.root()->competitors().find([](const auto& person) { return person->lastName == "Haddad"; }));
}

TEST_F(PeoplePickers, AnyoneMayAddAndNameAClubButNotRenameIt)
{
    app.tap("vcClub");
    EXPECT_EQ(app.list().selected(), "Bayside");
    addAndDiscard("vcClubName");

    // With no profile held, a club can still be added and named, but once Done has stored it the
    // name is closed even to the user who typed it.
    app.holdOnly({});
    app.tap("btnAdd");
    app.enter("vcClubName", "North Point");
    app.enter("vcImageName", "north");
    app.tap("btnDone");
    EXPECT_FALSE(app.canEdit("vcClubName"));
    app.tap("btnSelect");
    app.tap("btnDone");

    app.restart();
    // Bayside and Harbour were there before; the third is the new club.
    EXPECT_EQ(app.root()->clubs().length(), 3);
    EXPECT_EQ(registration("Okafor")->competitorClubName(), "North Point");
    EXPECT_EQ(registration("Okafor")->club->imageName, "north");
}

TEST_F(PeoplePickers, AClubThatWasDeletedAfterItWasChosenIsNotSaved)
{
    app.tap("vcClub");
    take("Harbour");
    app.tap("vcClub");
    app.choose("Harbour", "Delete");
    app.confirm();
    // Cancel returns without a new choice, so the registration still has the deleted club in its
    // open edit when Done is tapped.
    app.tap("btnCancel");
    app.tap("btnDone");
    EXPECT_EQ(app.dialog(), "");
    EXPECT_FALSE(registration("Okafor")->club);
}

struct ADeletedClub : PeopleScreens, testing::WithParamInterface<AppSetup>
{
    ADeletedClub()
        : PeopleScreens(GetParam())
    {
    }
};

// The club is deleted while records that may refer to it are in memory. Entering an event and
// ticking a meet then save some of those records, and neither may store the club again as a
// nameless row.
TEST_P(ADeletedClub, DoesNotComeBackNamelessThroughRecordsSavedLater)
{
    openRegistration("Tran");
    app.tap("vcClub");
    app.choose("Harbour", "Delete");
    app.confirm();
    app.tap("btnCancel");
    app.showPage("Events");
    app.tap("addButton");
    take("Flags");
    route(AppEvent::SHOW_COMPETITOR_MEETS, registration("Tran")->competitor());
    app.tick("vcList", "Spring Open");
    EXPECT_EQ(app.dialog(), "");

    EXPECT_EQ(storedEvent("Flags")->registered(), 1);
    openRegistration("Tran");
    app.tap("vcClub");
    EXPECT_THAT(app.list().labels(), ElementsAre("Bayside"));
}

INSTANTIATE_TEST_SUITE_P(, ADeletedClub, testing::Values(AppSetup{.sources = "Shared"}, AppSetup{}),
                         testing::PrintToStringParamName());

TEST_F(PeoplePickers, AnAlleyTypeIsRenamedAndKeepsItsAlleys)
{
    const auto related = ViewContext::carrying(app.root()->alleyTypes().getItem());
    // The uid is kept because the name changes and the object is replaced by the restart.
    const QString uid = related->contextObject()->uid();
    related->setContextOwner(app.root());
    route(AppEvent::SELECT_ALLEY_TYPE, {}, related);
    EXPECT_EQ(app.title(), "Select ALley Type");
    app.enter("vcName", "Beach lanes");
    app.tap("btnDone");
    EXPECT_EQ(app.list().selected(), "Beach lanes");

    app.restart();
    const auto type = app.root()->alleyTypes().getByUID(uid);
    EXPECT_EQ(type->name, "Beach lanes");
    // A rename that stored the type without its alleys would leave this lookup empty.
    EXPECT_TRUE(type->getAlley(8));
}

} // namespace
} // namespace tarvello
