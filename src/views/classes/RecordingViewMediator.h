#pragma once

#include "views/classes/RecordingViewVC.h"
#include "views/classes/StarterMediator.h"

namespace tarvello {

/// The base of the two results screens' mediators. It stores a sheet's changes in one request, and then the statuses.
/// Editing ends only when the store has confirmed every change; after a failure Done sends them again.
class RecordingViewMediator : public MediatorOf<RecordingViewVC, StarterMediator>
{
public:
    RecordingViewMediator(RecordingViewVC& screen, QLatin1StringView name);

    void onRegister() override;

protected:
    bool handleOwnEvent(const AppEvent& event) override;
    Ref<ValueObjectCollection> dataList() override;

    /// Also during an edit, when the lists keep the official's work.
    void refresh() override { view().setList(dataList()); }

    Ref<RaceVO> race() const { return view().listOwner(); }

private:
    void saveRaceResults();
    void followSave();
    void settleStatuses();
};

} // namespace tarvello
