/*
 * Plays a whole meet through one driver, each action wrapped in a step that either reports to the
 * caller or ends the run, so a later action never builds on a failed one.
 */
#include "support/MeetWork.h"

namespace tarvello {

using namespace AppNotifications;

void runMeetWork(StartedFacade& app, const std::function<void(const QString&, const MeetDriver&)>& confirmed)
{
    MeetDriver driver(app);
    const auto step = [&](const QString& name, const std::function<void()>& work) {
        work();
        // Errors raised by the application and the two failure notifications both count. A failed
        // step skips `confirmed`, and its false result makes the function return.
        const bool failed = !app.takeErrors().isEmpty() || !app.names({GENERATE_ERROR, DRAW_ERROR}).isEmpty();
        if (!failed)
            confirmed(name, driver);
        return !failed;
    };

    if (!step("meet", [&] { driver.createMeet(); })
        || !step("import",
                 [&] {
                     driver.importEvent(48, {EventFormatEnum::HEATTOFINAL, 8, 8});
                 })
        || !step("check in", [&] { driver.checkInAll(); }) || !step("generate", [&] { driver.generate(); }))
        return;

    for (int round = 1; round <= driver.event()->roundCount(); ++round) {
        if (!step("draw", [&] { app.perform(DRAW_ROUND, driver.round(round)); }))
            return;
        for (const auto& race : driver.round(round)->races()) {
            if (!step("start", [&] { driver.start(race); })
                || !step("apply",
                         [&] {
                             // `finish` saves what the race's results already hold, so they have
                             // to be filled in first.
                             finishByRanking(race);
                             driver.finish(race);
                         })
                || !step("complete", [&] { driver.complete(race); }))
                return;
        }
    }
}

} // namespace tarvello
