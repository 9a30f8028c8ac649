/*
 * Titles a meet's list of competitors, or a picker of them, and heads the details with the
 * competitor's name.
 */
#pragma once

#include "views/context/RegistrationViewContext.h"

namespace tarvello {

/// Its owner is a meet.
class MeetCompetitorViewContext : public RegistrationViewContext
{
public:
    QString title() const override
    {
        // Tested first, so a picker has the same title whatever its owner.
        if (isPicker())
            return "Select Competitors";
        const auto owner = as<MeetVO>(contextOwner());
        return owner ? owner->meetName + " Competitors" : u"Competitors"_s;
    }

    QString headerText() const override { return valueOf(competitor, &CompetitorVO::competitorName); }
};

} // namespace tarvello
