/*
 * Scores teams from the finishes of their groups. scoreTeams clears the teams and files the groups
 * of them all by finish position before it shares out any points, because groups that finished
 * level can belong to different teams. Points are looked up by `placing`, the finish position only
 * decides who shares them.
 */
#include "meetmodel/classes/TeamPoints.h"

#include "meetmodel/classes/HashTable.h"

namespace tarvello {

using namespace TarvelloModelConstants;

namespace {

constexpr int LeaguePts[] = {15, 14, 13, 12, 11, 9, 7, 5, 3, 1};
constexpr int League2Pts[] = {30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 19, 17, 15, 13, 11, 9, 7, 5, 3, 1};

void scoreLevelGroups(const ValueObjectCollection& level)
{
    // Two groups level in second with placings 2 and 3 have 14 + 13 = 27 by LeaguePts, so each
    // brings its team 13.5.
    double total = 0;
    for (const auto& item : level.items())
        total += as<ResultCompetitorVO>(item)->points;

    for (const auto& item : level.items()) {
        const auto group = as<ResultCompetitorVO>(item);
        // A group that is out scores nothing and passes its code on to the team.
        if (group->isOut())
            group->result()->finishPosition = group->finishPosition;
        else if (group->isRecorded() && !group->hasCode())
            group->result()->teamPoints += total / level.length();
    }
}

} // namespace

PointsTable leagueTable(const QString& category)
{
    if (category == "Open League")
        return LeaguePts;
    if (category == "Open League 2")
        return League2Pts;
    // Other categories get an empty table, for which getPts answers the placing itself.
    return {};
}

int getPts(PointsTable table, int placing)
{
    if (table.empty())
        return placing;
    return placing >= 1 && placing <= std::ssize(table) ? table[placing - 1] : 0;
}

void scoreTeams(const QList<Ref<ResultVO>>& teams, PointsTable table)
{
    HashTable byPosition;
    for (const auto& team : teams) {
        if (team->members().isEmpty())
            continue;
        team->finishPosition = NOT_RECORDED;
        team->deadHeat = false;
        // scoreLevelGroups adds to this sum, so scoring again has to start from 0.
        team->teamPoints = 0;
        for (const auto& group : team->members()) {
            group->points = getPts(table, group->placing);
            byPosition.addHashEntry(group->finishPosition, group);
        }
    }

    // The positions come in ascending order, so the highest code is the one that a team keeps.
    for (const auto& [position, level] : byPosition.table)
        scoreLevelGroups(level.list);
}

void spreadDidNotStart(ResultVO& team)
{
    // One recorded group stops the spread. Otherwise the groups need the code themselves, because
    // scoreTeams clears the team's own position and rebuilds it from them.
    if (team.finishPosition != DNS_POS || team.members().any(&ResultCompetitorVO::isRecorded))
        return;
    for (const auto& group : team.members())
        group->finishPosition = group->placing = DNS_POS;
}

} // namespace tarvello
