#pragma once

#include "views/classes/RegistrationViewMediator.h"
#include "views/component/CompetitorMeetViewVC.h"

namespace tarvello {

class CompetitorMeetViewMediator : public MediatorOf<CompetitorMeetViewVC, RegistrationViewMediator>
{
public:
    static constexpr auto NAME = "CompetitorMeetViewMediator"_L1;

    explicit CompetitorMeetViewMediator(CompetitorMeetViewVC& screen);

protected:
    void handleViewEvent(const AppEvent& event) override;

    /// Also opens the meet picker.
    void addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner) override;
    void processReturnedObject(const Payload& returned) override;

    /// A team event gets a team of one, without a name.
    void enter(const Ref<MeetCompetitorVO>& entry, const Ref<MeetEventVO>& event) override;
};

} // namespace tarvello
