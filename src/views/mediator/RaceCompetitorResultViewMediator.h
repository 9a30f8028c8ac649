/*
 * Adds nothing to RecordingViewMediator but a NAME of its own, under which the base is
 * constructed.
 */
#pragma once

#include "views/classes/RecordingViewMediator.h"

namespace tarvello {

class RaceCompetitorResultViewMediator : public RecordingViewMediator
{
public:
    static constexpr auto NAME = "RaceCompetitorResultViewMediator"_L1;

    explicit RaceCompetitorResultViewMediator(RecordingViewVC& screen)
        : RecordingViewMediator(screen, NAME)
    {
    }
};

} // namespace tarvello
