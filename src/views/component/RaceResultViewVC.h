#pragma once

#include "views/classes/RecordingViewVC.h"
#include "views/context/RaceResultViewContext.h"

namespace tarvello {

/// Records how the starters of one race finished, and takes in those who ran without being drawn into it. Whoever has
/// the screen may record; only an Administrator deletes a starter.
class RaceResultViewVC : public RecordingViewVC
{
public:
    static constexpr auto NAME = "RaceResultViewVC"_L1;
    using Context = RaceResultViewContext;

    RaceResultViewVC();

    void selectEntrant();

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void enableEdits() override;
    bool addAllowed() const override { return RecordingViewVC::addAllowed() && updateAllowed(); }
    void listFilterChange() override;

    Ref<BaseVO> admit(const Ref<BaseVO>& found) override;
    void readTag(const QString& id) override;
    bool refusesRecorded(const Ref<BaseVO>& found) const override;

private:
    static QUrl clubIconFunction(const Ref<BaseVO>& row);
    bool menuDeleteAllowed(const ResultVO& result) const;
};

} // namespace tarvello
