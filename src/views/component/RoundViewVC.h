#pragma once

#include "views/classes/XRParentViewVC.h"
#include "views/context/RoundViewContext.h"

namespace tarvello {

class ActionGroup;
class LabelDataItem;
class TextDataItem;

/// The rounds of an event, each with its details, races and starters. A Referee adds and edits rounds, and a Marshal
/// draws their starters into races.
class RoundViewVC : public ListScreen<RoundViewContext>
{
public:
    static constexpr auto NAME = "RoundViewVC"_L1;

    RoundViewVC();

    /// While a draw is under way, no other can be asked for.
    void setProcessing(bool processing);

    void itemRefreshed() override;
    bool isOwner(const Ref<BaseVO>& item) const override;

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void activated() override;
    void updateDetails() override;
    void enableEdits() override;
    bool addAllowed() const override;
    bool updateAllowed() const override;
    bool validate() override;

    /// Comes back to the same round when a failed command has had the event loaded afresh.
    void listFilterChange() override;

private:
    void createDetailsPage();
    void createRacesPage();
    void createStartersPage();
    void showStarters();

    bool mayChange(const QString& profile) const;
    bool drawAllowed() const;
    void draw();

    bool m_processing = false;
    QString m_lastRoundUid;
    TextDataItem* vcRoundName = nullptr;
    LabelDataItem* vcRoundStatus = nullptr;
    LabelDataItem* vcRoundRaceCount = nullptr;
    LabelDataItem* vcRoundStarters = nullptr;
    DataItem* vcRoundQualify = nullptr;
    ListPanel* races = nullptr;
    ListPanel* starters = nullptr;
    ActionGroup* vcButtonGroup = nullptr;
    BusyIndicator* processingIndicator = nullptr;
};

} // namespace tarvello
