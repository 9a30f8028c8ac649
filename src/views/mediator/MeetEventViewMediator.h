/*
 * Ties the meet event screen to the model: onRegister prepares it, handleViewEvent takes what the
 * screen sends, new rows start as a fresh MeetEventVO, and private handlers deal with command
 * events and a failed generation.
 */
#pragma once

#include "views/classes/XRViewMediator.h"
#include "views/component/MeetEventViewVC.h"

namespace tarvello {

class MeetEventViewMediator : public ListMediator<MeetEventViewVC>
{
public:
    static constexpr auto NAME = "MeetEventViewMediator"_L1;

    explicit MeetEventViewMediator(MeetEventViewVC& screen);

    void onRegister() override;

protected:
    void handleViewEvent(const AppEvent& event) override;
    void selectItem(const Ref<BaseVO>& event) override;
    Ref<BaseVO> newDataObject() override { return MeetEventVO::create(); }
    void processReturnedObject(const Payload& returned) override;

private:
    void handleCommandEvent(const AppEvent& event);
    void generateFailed(const Notification& notification);
};

} // namespace tarvello
