/*
 * Buffers a round's name and its number of qualifiers. The title comes from the owning event,
 * while meetEvent and meet follow the current round, so without a round the title can still name
 * the event but both lookups give null.
 */
#pragma once

#include "meetmodel/model/vo/RoundVO.h"
#include "views/context/ViewContext.h"

namespace tarvello {

class RoundViewContext : public ContextOf<RoundVO, MeetEventVO>
{
public:
    QString title() const override { return listOwner() ? listOwner()->description() + " - Rounds" : u"Rounds"_s; }
    QString headerText() const override { return roundNameDisplay(); }
    Ref<MeetVO> meet() const override { return valueOf(meetEvent(), &MeetEventVO::meet); }
    Ref<MeetEventVO> meetEvent() const override { return valueOf(record(), &RoundVO::meetEvent); }

    QString roundNameDisplay() const
    {
        // The buffered name wins, so typing "Final" shows at once; with an empty buffer the record
        // supplies the display name.
        return roundName.isEmpty() ? valueOf(record(), &RoundVO::roundNameDisplay) : roundName;
    }

    QString roundName; ///< "" leaves the name to be derived.
    int qualifying = 0;

    /// The filter and sort of the starters page.
    const Ref<FilterSortContext> entrantContext = std::make_shared<FilterSortContext>();

protected:
    void updateViewData() override
    {
        roundName = valueOf(record(), &RoundVO::roundName);
        qualifying = valueOf(record(), &RoundVO::qualifyingEntrants);
    }
};

} // namespace tarvello
