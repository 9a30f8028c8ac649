#include "meetmodel/classes/SecurityConstants.h"
#include "support/gui/RunningApp.h"

namespace tarvello {
namespace {

using namespace SecurityConstants;

/// What one screen offers to each role profile. Rights have no hierarchy, so each profile is tried alone.
struct Offers
{
    const char* screen;

    /// Adds what the screen needs to the meet "Spring Open", before that is stored.
    std::function<void(MeetBuilder&)> prepare;

    /// Leads there from the meets screen, with every right.
    std::function<void(RunningApp&)> open;

    /// The buttons, editable rows, boxes and menu entries on offer.
    std::function<QStringList(RunningApp&)> read;

    /// A profile that is not named is offered nothing.
    std::map<QString, QStringList> byProfile;

    /// What is left, to someone with every profile, once the meet is locked.
    QStringList whenLocked;
};

const QStringList PROFILES{ADMIN_PROFILE,   CHIEF_REFEREE_PROFILE, CHIEF_MARSHAL_PROFILE,
                           REFEREE_PROFILE, MARSHAL_PROFILE,       STARTER_PROFILE,
                           FINISH_PROFILE,  TEAM_MANAGER_PROFILE,  ATHLETE_PROFILE};

/// The entries of a row's menu, without the one that only closes it.
QStringList menuOf(RunningApp& app, const QString& row, const QString& list = "vcList")
{
    QStringList entries = app.list(list).openMenu(row);
    if (entries.removeOne("Cancel"))
        app.tap("Cancel");
    return entries;
}

QStringList editable(const RunningApp& app, QStringList rows)
{
    rows.removeIf([&](const QString& row) { return !app.canEdit(row); });
    return rows;
}

QStringList box(const RunningApp& app, const QString& list, const QString& row)
{
    return app.list(list).canTick(row) ? QStringList{list + " box"} : QStringList();
}

const Offers TABLE[] = {
    // Meets.
    {"Meets",
     [](MeetBuilder& build) { build.entry("Okafor"); },
     [](RunningApp& app) { app.tap("cbIncludeFilter"); },
     [](RunningApp& app) {
         app.showPage("Details");
         const QStringList offers =
             app.shown({"btnAdd", "btnRFID"}) + editable(app, {"vcMeetName", "vcStatus"}) + menuOf(app, "Spring Open");
         app.showPage("Competitors");
         return offers + box(app, "competitorList", "Okafor");
     },
     {{ADMIN_PROFILE, {"btnAdd", "Import", "Lock", "Delete"}},
      {CHIEF_REFEREE_PROFILE, {"vcMeetName"}},
      {MARSHAL_PROFILE, {"btnRFID", "competitorList box"}}},
     {"btnAdd", "btnRFID", "Unlock"}},

    // People.

    // Events, entrants and rounds.

    // Races and starters.

    // Results.
};

struct Roles : testing::TestWithParam<Offers>
{
};

TEST_P(Roles, AreOfferedExactlyWhatTheyMayDo)
{
    Offers offers = GetParam();
    RunningApp app({.sources = "Shared"});
    app.registerUser();
    MeetBuilder build(app.root());
    offers.prepare(build);
    app.storeAll(build.meet);
    app.restart();
    offers.open(app);

    for (const QString& profile : PROFILES) {
        app.holdOnly({profile});
        EXPECT_EQ(offers.read(app), offers.byProfile[profile]) << profile.toStdString();
    }

    app.root()->meets().getByUID(build.meet->uid())->status = MeetStatusEnum::LOCKED;
    app.holdOnly(PROFILES);
    EXPECT_EQ(offers.read(app), offers.whenLocked) << "locked";
}

INSTANTIATE_TEST_SUITE_P(, Roles, testing::ValuesIn(TABLE), [](const auto& info) { return info.param.screen; });

} // namespace
} // namespace tarvello
