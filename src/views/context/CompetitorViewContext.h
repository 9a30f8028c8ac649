/*
 * Keeps copies of the selected competitor's names and gender for its screen, apart from the
 * record.
 */
#pragma once

#include "meetmodel/model/vo/CompetitorVO.h"
#include "views/context/ViewContext.h"

namespace tarvello {

class CompetitorViewContext : public ContextOf<CompetitorVO, TarvelloListVO>
{
public:
    QString title() const override { return isPicker() ? "Select Competitor" : "Competitors"; }
    QString headerText() const override { return lastName + ", " + firstName; }

    QString firstName;
    QString lastName;
    // No value means that no competitor is selected, which differs from a competitor whose gender
    // is NONE.
    std::optional<GenderEnum> gender = GenderEnum::NONE;

    // The pointer is const, so those sharing this state keep seeing the same object while its
    // contents change.
    const Ref<FilterSortContext> meetContext = std::make_shared<FilterSortContext>();

protected:
    void updateViewData() override
    {
        const auto competitor = record();
        firstName = valueOf(competitor, &CompetitorVO::firstName);
        lastName = valueOf(competitor, &CompetitorVO::lastName);
        gender = competitor ? std::optional(competitor->gender()) : std::nullopt;
    }
};

} // namespace tarvello
