#pragma once

#include "views/classes/RegistrationViewVC.h"
#include "views/classes/XRViewMediator.h"

namespace tarvello {

/// The base of the mediators of the two screens that keep registrations.
class RegistrationViewMediator : public ListMediator<RegistrationViewVC>
{
public:
    explicit RegistrationViewMediator(RegistrationViewVC& screen);

protected:
    void handleViewEvent(const AppEvent& event) override;
    void selectItem(const Ref<BaseVO>& entry) override;
    Ref<BaseVO> newDataObject() override { return MeetCompetitorVO::create(); }

    /// Takes a club or an event.
    void processReturnedObject(const Payload& returned) override;

    /// Enters the registration in an event in which it has no entry yet.
    virtual void enter(const Ref<MeetCompetitorVO>& entry, const Ref<MeetEventVO>& event) = 0;
};

} // namespace tarvello
