/*
 * Titles a competitor's list of meets and heads the details with the name of the meet.
 */
#pragma once

#include "views/context/RegistrationViewContext.h"

namespace tarvello {

/// Its owner is a competitor.
class CompetitorMeetViewContext : public RegistrationViewContext
{
public:
    QString title() const override
    {
        // An owner that isn't a competitor gives the plain title.
        const auto owner = as<CompetitorVO>(contextOwner());
        return owner ? owner->competitorName() + " Meets" : u"Meets"_s;
    }

    QString headerText() const override { return valueOf(meet(), &MeetVO::meetName); }
};

} // namespace tarvello
