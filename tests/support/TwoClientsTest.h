#pragma once

#include "meetmodel/classes/SecurityConstants.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "support/StoredMeetTest.h"

namespace tarvello {

/// The marshal (`app`) and a judge work on one meet, each on a device of their own.
class TwoClientsTest : public StoredMeetTest
{
protected:
    TwoClientsTest()
        : StoredMeetTest("Shared")
    {
        driver.importEvent(12, {.preferredStarters = 4, .maxStarters = 4});
        judgeApp.logIn();
        judge.load();
    }

    void refreshBoth()
    {
        app.finishWork();
        judgeApp.finishWork();
        app.perform(ModelNotifications::REFRESH_MODEL);
        driver.load();
        judgeApp.perform(ModelNotifications::REFRESH_MODEL);
        judge.load();
    }

    /// Both must hold what a device that has just started reads.
    void expectAgreement(const char* after)
    {
        SCOPED_TRACE(after);
        refreshBoth();
        const QStringList truth = stored();
        EXPECT_EQ(driver.describe(), truth);
        EXPECT_EQ(judge.describe(), truth);
        EXPECT_THAT(judgeApp.takeErrors(), IsEmpty());
    }

    /// The judge logs in again as a user of their own, whose saves wait for no transaction of the marshal's.
    void judgeAsSecondUser()
    {
        judgeApp.registerUser("bob");
        service->grant("olivia", "bob", SecurityConstants::FINISH_PROFILE);
        judgeApp.logIn("bob");
        judge.load();
    }

    StartedFacade judgeApp{"Shared", server()};
    MeetDriver judge{judgeApp};
};

inline Ref<RaceVO> heat(const MeetDriver& device, int round, int number)
{
    return device.round(round)->races().getItemAt(number - 1);
}

/// Who starts in the race, on which lane, with which finish.
inline QStringList withLanes(const Ref<RaceVO>& race)
{
    QStringList lines;
    for (const auto& result : race->resultsByLane())
        lines << u"%1 %2 %3"_s.arg(result->entrantName()).arg(result->startPosition()).arg(result->finishPosition);
    return lines;
}

inline void saveFinishes(StartedFacade& device, const Ref<RaceVO>& race)
{
    finishByRanking(race);
    device.proxy<ResultProxy>().saveList(race, race->results().toList());
}

} // namespace tarvello
