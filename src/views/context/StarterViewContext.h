#pragma once

#include "meetmodel/model/vo/ResultVO.h"
#include "views/context/ViewContext.h"

namespace tarvello {

/// What the two starters screens remember. They edit nothing, so there is no buffer.
class StarterViewContext : public ContextOf<ResultVO, BaseVO>
{
public:
    QString headerText() const override { return valueOf(entrant(), &EntrantVO::entrantName); }
    Ref<MeetVO> meet() const override { return valueOf(meetEvent(), &MeetEventVO::meet); }

    virtual Ref<RoundVO> round() const = 0;
    Ref<EntrantVO> entrant() const { return valueOf(record(), &ResultVO::entrant); }
};

} // namespace tarvello
