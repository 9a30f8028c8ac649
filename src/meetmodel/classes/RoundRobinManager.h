#pragma once

#include "meetmodel/classes/MeetEventFormatManager.h"

namespace tarvello {

/// Round robin: the whole field starts in every ordinary round, then the lowest sums of placings fill one final.
///
/// Allocating the final destroys the results for which there is no lane. The caller erases those that were stored.
class RoundRobinManager : public MeetEventFormatManager
{
public:
    static constexpr auto NAME = "RoundRobinManager"_L1;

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
    static void roundDraw(const RaceList& raceList, const ResultList& rankingList);
    void finalDraw(const RaceList& raceList, const ResultList& rankingList) const;
};

} // namespace tarvello
