#pragma once

#include "meetmodel/classes/MeetEventFormatManager.h"

namespace tarvello {

/// Graded rounds: the whole field starts in every round, the best in the first race. After each round the top
/// `toAdvance` of every race move one race up and the bottom `toAdvance` one race down.
class GradedRoundsManager : public MeetEventFormatManager
{
public:
    static constexpr auto NAME = "GradedRoundsManager"_L1;

    using MeetEventFormatManager::MeetEventFormatManager;

    void createRounds() override;
    void updateRounds() override;
    void allocateRace(const Ref<RoundVO>& round, const RaceList& raceList, const ResultList& rankingList) override;

protected:
    int currentRanking(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant,
                       const Ref<ResultVO>& lastresult) const override;

private:
    std::optional<int> gradedRank(const ResultVO& lastresult) const;
};

} // namespace tarvello
