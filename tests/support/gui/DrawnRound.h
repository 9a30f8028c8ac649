#pragma once

#include "support/gui/RunningApp.h"
#include "views/classes/XRParentViewVC.h"

namespace tarvello {

/// The running application on a stored sprint whose first round is drawn into two ready heats: Ash, Birch and Cedar on
/// lanes 1 to 3, and Dane and Elm on lanes 5 and 6. Fir is entered but is no starter, and Gum is only in the meet.
/// Everyone's tag is their name. A final follows.
class DrawnRound : public testing::Test
{
public:
    /// Adds that event to the meet, and answers its first round.
    static Ref<RoundVO> build(MeetBuilder& builder, EventTypeEnum type = EventTypeEnum::INDIVIDUAL);

    /// The first round of the first meet, which is fetched for this.
    static Ref<RoundVO> roundOf(RunningApp& app);

    /// Opens a screen as the one below it would.
    static void show(RunningApp& app, const QString& action, const Ref<BaseVO>& owner);

protected:
    using Change = std::function<void(MeetBuilder&, const Ref<RoundVO>&)>;

    explicit DrawnRound(const AppSetup& setup = {.sources = "Shared"});

    /// Stores the meet, after `change`, and starts the application again.
    void store(const Change& change = {}, EventTypeEnum type = EventTypeEnum::INDIVIDUAL);

    /// Lets a second client load the round from the service and work on it. The application hears nothing of that.
    void onAnotherDevice(const std::function<void(StartedFacade&, const Ref<RoundVO>&)>& work);
    static void markStarted(const Ref<RaceVO>& race);

    Ref<RoundVO> round() { return roundOf(app); }
    Ref<RaceVO> heat(int number) { return round()->races().getItemAt(number - 1); }
    static Ref<ResultVO> starter(const Ref<RoundVO>& round, const QString& name);

    /// The heat's starters in the order of their lanes, as "1 Ash", with a star when checked in.
    QStringList lanes(int number);

    /// The member groups of Ash's starter, by their names, sorted.
    QStringList groupsOfAsh();

    RunningApp app;
};

} // namespace tarvello
