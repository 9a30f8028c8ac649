#pragma once

#include "views/classes/RecordingViewVC.h"
#include "views/context/RaceCompetitorResultViewContext.h"

namespace tarvello {

/// Records one race of a points event member by member. Each apply works the teams' points out from their members'
/// places.
class RaceCompetitorResultViewVC : public RecordingViewVC
{
public:
    static constexpr auto NAME = "RaceCompetitorResultViewVC"_L1;
    using Context = RaceCompetitorResultViewContext;

    RaceCompetitorResultViewVC();

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void enableEdits() override;

    Ref<BaseVO> admit(const Ref<BaseVO>& found) override;
    void readTag(const QString& id) override;
    bool refusesRecorded(const Ref<BaseVO>& found) const override;

private:
    static QString alleyDesc(const ResultCompetitorVO& group);
    static QUrl clubIconFunction(const ResultCompetitorVO& group);
};

} // namespace tarvello
