/*
 * Declares the mediator of a meet's competitor list, which builds on the shared registration
 * handling and overrides the steps where the meet is given and the competitor is sought.
 */
#pragma once

#include "views/classes/RegistrationViewMediator.h"
#include "views/component/MeetCompetitorViewVC.h"

namespace tarvello {

class MeetCompetitorViewMediator : public MediatorOf<MeetCompetitorViewVC, RegistrationViewMediator>
{
public:
    static constexpr auto NAME = "MeetCompetitorViewMediator"_L1;

    explicit MeetCompetitorViewMediator(MeetCompetitorViewVC& screen);

protected:
    void handleViewEvent(const AppEvent& event) override;
    // Besides returning the list, this may ask the competitor proxy for the people of the meet.
    Ref<ValueObjectCollection> dataList() override;

    /// Also opens the competitor picker.
    void addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner) override;
    void processReturnedObject(const Payload& returned) override;

    /// Only in an individual event.
    void enter(const Ref<MeetCompetitorVO>& entry, const Ref<MeetEventVO>& event) override;
};

} // namespace tarvello
