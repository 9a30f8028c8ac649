/*
 * Checks how the finishes of a team's members become points and a result for the team, and how a
 * team's code goes back to its members. `makeTeams` builds a race with one team in each lane, and
 * the scoring then works on the results in that order.
 */
#include "meetmodel/classes/TeamPoints.h"

#include "support/MeetBuilder.h"

namespace tarvello {
namespace {

using namespace TarvelloModelConstants;

/// The finish position and the placing of each group of each team.
using Teams = std::vector<std::vector<std::pair<int, int>>>;

QList<Ref<ResultVO>> makeTeams(MeetBuilder& build, const Teams& teams)
{
    auto results = build.race(int(teams.size()))->resultsByLane();
    for (int lane = 0; lane < results.size(); ++lane) {
        for (const auto& [position, placing] : teams[lane]) {
            const auto group = ResultCompetitorVO::create(results[lane], build.entry("Member"));
            group->finishPosition = position;
            group->placing = placing;
        }
    }
    return results;
}

TEST(TeamPoints, FollowTheLeagueOfTheCategoryAndAreSharedInADeadHeat)
{
    const struct
    {
        const char* category;
        Teams teams;
        // Members with the same position share the points of the places they take up. A first
        // place is worth 15, so a tie for first gives (15 + 14) / 2 = 14.5 to each, and a tie of
        // three 42 / 3 = 14.
        std::vector<double> points;
    } cases[] = {{"Open League", {{{1, 1}}, {{1, 2}}, {{3, 3}, {6, 6}}}, {14.5, 14.5, 22}},
                 {"Open League", {{{1, 1}}, {{1, 2}}, {{1, 3}}}, {14, 14, 14}},
                 {"Open League", {{{10, 10}}, {{10, 11}}, {{12, 12}}}, {0.5, 0.5, 0}},
                 {"Open League 2", {{{1, 1}, {11, 11}}, {{20, 20}}, {{21, 21}}}, {49, 1, 0}},
                 {"open league", {{{2, 2}, {5, 5}}, {{3, 3}}, {{3, 4}}}, {7, 3.5, 3.5}},
                 {"", {{{1, 1}, {DNF_POS, DNF_POS}}, {{NO_RESULT, NO_RESULT}, {0, 0}}}, {1, 0}}};
    for (const auto& [category, teams, points] : cases) {
        MeetBuilder build;
        const auto results = makeTeams(build, teams);
        // Scoring must replace old points, not add to them.
        results.first()->teamPoints = 99;
        scoreTeams(results, leagueTable(category));
        EXPECT_EQ(each(results, &ResultVO::teamPoints), points) << category;
    }
}

TEST(TeamPoints, ATeamTakesTheCodeOfAMemberWhoIsOutAndNeverAPlace)
{
    MeetBuilder build;
    const auto results =
        makeTeams(build, {{{1, 1}, {DNF_POS, 0}}, {{DQ_POS, 0}, {DNS_POS, 0}}, {{NO_RESULT, 0}}, {{2, 2}}, {}});
    for (const auto& result : results)
        result->finishPosition = 4;
    scoreTeams(results, leagueTable("Open League"));
    // The 4 set before is cleared for teams without a code and stays only where a team has no
    // members. The place of a member never becomes that of the team.
    EXPECT_THAT(each(results, &Finish::finishPosition), ElementsAre(DNF_POS, DQ_POS, 0, 0, 4));
    EXPECT_EQ(results.first()->teamPoints, 15);
}

TEST(TeamPoints, OnlyTheDidNotStartOfAWholeTeamReachesItsMembers)
{
    MeetBuilder build;
    const auto results = makeTeams(build, {{{0, 0}, {0, 0}}, {{DNS_POS, DNS_POS}, {0, 0}}});
    for (const auto& result : results) {
        result->finishPosition = DNS_POS;
        spreadDidNotStart(*result);
    }
    EXPECT_THAT(each(results[0]->members(), &Finish::finishPosition), ElementsAre(DNS_POS, DNS_POS));
    // One member already has a code, so the other is left unrecorded.
    EXPECT_THAT(each(results[1]->members(), &Finish::finishPosition), ElementsAre(DNS_POS, 0));
}

} // namespace
} // namespace tarvello
