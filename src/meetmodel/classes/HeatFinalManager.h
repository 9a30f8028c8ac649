#pragma once

#include "meetmodel/classes/MeetEventFormatManager.h"

namespace tarvello {

/// Heats to final: knock-out rounds whose races halve down to one. A starter goes on when placed within its race's
/// qualify count, and is seeded by that place.
class HeatFinalManager : public MeetEventFormatManager
{
public:
    static constexpr auto NAME = "HeatFinalManager"_L1;

    using MeetEventFormatManager::MeetEventFormatManager;

    void createRounds() override;
    void updateRounds() override;
    void allocateRace(const Ref<RoundVO>& round, const RaceList& raceList, const ResultList& rankingList) override;

protected:
    bool qualifier(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant,
                   const Ref<ResultVO>& lastresult) const override;
    int currentRanking(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant,
                       const Ref<ResultVO>& lastresult) const override;

private:
    void getNextRound(int sequence, int raceCount) const;
    void planHeadCounts() const;
    static bool qualified(const ResultVO& result);
    static void preDrawnRound(const RaceList& raceList, const ResultList& rankingList);
    static void randomDrawnRound(const RaceList& raceList, const ResultList& rankingList);
};

} // namespace tarvello
