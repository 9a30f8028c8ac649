/*
 * Climbs from the owning race to its round and event, so both are known even while no starter is
 * selected.
 */
#pragma once

#include "views/context/StarterViewContext.h"

namespace tarvello {

/// The owner is the race.
class RaceEntrantViewContext : public StarterViewContext
{
public:
    QString title() const override
    {
        const auto event = meetEvent();
        // An event can only be reached through the race, so race() is not null in this branch.
        return event ? event->description() + " - " + race()->raceNameDisplay() + " - Starters" : u"Race Starters"_s;
    }

    Ref<MeetEventVO> meetEvent() const override { return valueOf(round(), &RoundVO::meetEvent); }
    Ref<RoundVO> round() const override { return valueOf(race(), &RaceVO::round); }
    Ref<RaceVO> race() const { return as<RaceVO>(contextOwner()); }
};

} // namespace tarvello
