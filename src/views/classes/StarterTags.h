#pragma once

#include "meetmodel/model/vo/ResultVO.h"
#include "views/classes/MediatedView.h"

namespace tarvello {

// What the screens of a race do with a tag. Their mediators derive from `StarterMediator`.

/// Hands `found` the starter, entrant or meet competitor that carries the tag. The user is told when there is none, or
/// when that fails.
void lookUpTag(const RaceVO& race, const QString& id, const std::function<void(const Ref<BaseVO>&)>& found);

/// The same, with a search of the screen's own.
void lookUpTag(const std::function<Ref<BaseVO>()>& search, const QString& id,
               const std::function<void(const Ref<BaseVO>&)>& found);

/// The starter in `race` for what a tag found, moved there or made, and not yet saved. A meet competitor is first
/// entered in the event, and that entrant is saved, checked in if `checkIn` says so, as is the starter. Answers none,
/// after telling the user, when that fails.
Ref<ResultVO> admitToRace(MediatedView& screen, const Ref<RaceVO>& race, const Ref<BaseVO>& found, bool checkIn);

/// Says so, and answers true, when `found` is a starter of another race than `race` that it may not leave.
bool refusesLeavingRace(const Ref<BaseVO>& found, const Ref<RaceVO>& race);

/// Checks in the carrier of a tag, after asking, and first brings it into the race if it is not there.
struct TagCheckIn
{
    void read(const QString& id) const;

    MediatedView* screen;
    Ref<RaceVO> race;

    /// Asked again when the user confirms, since the race may have started meanwhile.
    std::function<bool()> allowed;

    /// Brings a starter of the race into view, as it now is.
    std::function<void(const Ref<ResultVO>&)> show;

private:
    void confirmCheckIn(const Ref<BaseVO>& found) const;
    bool refuses(const Ref<BaseVO>& found) const;
    void checkIn(const Ref<BaseVO>& found) const;
    bool isInRace(const Ref<BaseVO>& found) const;
};

} // namespace tarvello
