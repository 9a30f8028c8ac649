#pragma once

#include "meetmodel/model/vo/Finish.h"

#include <QList>

namespace tarvello {

class RaceVO;

// The rules of a finishing order, which are the same for starters and for the members of teams.

/// Those who finished with a place, the winner first.
using FinishOrder = QList<Finish*>;

/// Orders stored finishes: by position, the head of a dead heat before those who share its place, then by ordinal.
bool finishedBefore(const Finish& a, const Finish& b);

/// Places an order behind `ahead` others. A dead heat shares the place above it and the next is skipped: 1, =1, 3.
void assignPlaces(const FinishOrder& order, int ahead = 0);

/// Numbers the `placing` of an order from 1, straight through any dead heat.
void assignOrdinals(const FinishOrder& order);

/// Takes one out of the order. When it headed a dead heat the next one does, and is not tied to the row above.
void leaveOrder(FinishOrder& order, qsizetype index);

/// Moves one to before the row that is now at `before`, and answers where it then stands. With `deadHeat` it shares the
/// place above it. Without, it has a place of its own, so landing inside a dead heat splits that.
qsizetype moveInOrder(FinishOrder& order, qsizetype index, qsizetype before, bool deadHeat);

bool isElimination(const RaceVO& race);

/// How many stand ahead of the race's finishing order: in an elimination those still in it and those qualified,
/// otherwise none.
int placesAhead(RaceVO& race);

/// Sets the `placing` of each starter: its ordinal among places and codes together, or 0 while it is not recorded.
/// `order` settles who comes first within a dead heat.
void numberPlacings(RaceVO& race, const FinishOrder& order);

} // namespace tarvello
