#pragma once

#include "views/classes/XRViewMediator.h"
#include "views/component/RoundViewVC.h"

namespace tarvello {

/// Rounds are added, deleted and drawn by commands, since each of these changes other records too.
class RoundViewMediator : public ListMediator<RoundViewVC>
{
public:
    static constexpr auto NAME = "RoundViewMediator"_L1;

    explicit RoundViewMediator(RoundViewVC& screen);

    void onRegister() override;

protected:
    void handleViewEvent(const AppEvent& event) override;

    /// Also asks for the event's races and results when they are due.
    void refresh() override;
    void ownerRefreshed() override;
    void addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner) override;
    void deleteDataObject(const Ref<BaseVO>& round) override;

private:
    void handleCommandEvent(const AppEvent& event);
    void drawFailed(const Notification& notification);
};

} // namespace tarvello
