#pragma once

#include "views/classes/ResultSheet.h"
#include "views/context/ViewContext.h"

namespace tarvello {

/// What the two results screens remember. They have no edit buffer: their sheet changes the results themselves.
class RecordingViewContext : public ContextOf<BaseVO, RaceVO>
{
public:
    /// These follow the race, so that a refresh also reloads it while no row is selected.
    Ref<RoundVO> round() const { return valueOf(listOwner(), &RaceVO::round); }
    Ref<MeetEventVO> meetEvent() const override { return valueOf(round(), &RoundVO::meetEvent); }
    Ref<MeetVO> meet() const override { return valueOf(meetEvent(), &MeetEventVO::meet); }

    /// The starter that the selected row is, or is a part of.
    virtual Ref<ResultVO> result() const = 0;
    Ref<EntrantVO> entrant() const { return valueOf(result(), &ResultVO::entrant); }
    Ref<CompetitorVO> competitor() const { return valueOf(entrant(), &EntrantVO::competitor); }
    Ref<ClubVO> club() const { return valueOf(entrant(), &EntrantVO::club); }

    const Ref<ResultSheet> sheet;

protected:
    explicit RecordingViewContext(Ref<ResultSheet> sheet)
        : sheet(std::move(sheet))
    {
        listFilterContext->setIncludeAll(false);
    }

    QString titleFor(const QString& subject) const
    {
        return (listOwner() ? listOwner()->raceNameDisplay() + " - " : u"Race "_s) + subject;
    }
};

} // namespace tarvello
