/*
 * Serves a round's list of starters, taking the round from the owner but the event from the
 * selected starter.
 */
#pragma once

#include "views/context/StarterViewContext.h"

namespace tarvello {

/// The owner is the round.
class RoundEntrantViewContext : public StarterViewContext
{
public:
    QString title() const override
    {
        // Taken from the round because meetEvent() is null while no starter is selected.
        const auto event = valueOf(round(), &RoundVO::meetEvent);
        return event ? event->description() + " - " + round()->roundNameDisplay() + " - Starters" : u"Starters"_s;
    }

    Ref<MeetEventVO> meetEvent() const override { return valueOf(record(), &ResultVO::meetEvent); }
    Ref<RoundVO> round() const override { return as<RoundVO>(contextOwner()); }
};

} // namespace tarvello
