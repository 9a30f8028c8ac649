#pragma once

#include "meetmodel/model/vo/ResultVO.h"

#include <span>

namespace tarvello {

/// What first, second, third and so on are worth.
using PointsTable = std::span<const int>;

/// The table of the league that an event's category names exactly; empty for any other category.
PointsTable leagueTable(const QString& category);

/// Nothing beyond the end of the table. Without a table a placing is worth itself, so there the fewest points win.
int getPts(PointsTable table, int placing);

/// Gives each team the points of its groups, of which those that finished level share theirs. A team takes no place,
/// only the code of a group that is out: DQ before DNS before DNF. A result without groups is left alone.
void scoreTeams(const QList<Ref<ResultVO>>& teams, PointsTable table);

/// Passes the DNS of a whole team on to its groups. A team that has its DNS from one of them is left alone.
void spreadDidNotStart(ResultVO& team);

} // namespace tarvello
