#pragma once

#include "kit/components/DateDataItem.h"
#include "kit/components/LabelDataItem.h"
#include "kit/components/TextDataItem.h"
#include "kit/components/ToggleDataItem.h"
#include "views/classes/XRParentViewVC.h"
#include "views/context/MeetViewContext.h"

namespace tarvello {

/// The first screen of every home stack: the meets of all data sources, each with its details, events and competitors.
/// An Administrator adds, imports, locks and deletes meets, a Chief Referee edits them and a Marshal checks people in.
class MeetViewVC : public ListScreen<MeetViewContext>
{
public:
    static constexpr auto NAME = "MeetViewVC"_L1;

    MeetViewVC();

    /// The root lists of the open data sources.
    void setRootLists(const QList<Ref<TarvelloListVO>>& roots);

    /// Those of them in which the user may add a meet.
    QList<Ref<TarvelloListVO>> rootsOpenToAdding() const;

    /// Chooses where the meet being added will be kept.
    void setListOwner(const Ref<TarvelloListVO>& root);

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void creationCompleted() override;
    void updateDetails() override;
    void enableEdits() override;
    bool addAllowed() const override;
    bool updateAllowed() const override;
    bool validate() override;
    void processRFID(const QString& id) override;

private:
    void createMeetList();
    void createDetailsPage();
    void createEventsPage();
    void createCompetitorsPage();
    QString emptyHint() const;

    static bool importAllowed(const Ref<MeetVO>& meet);
    static bool lockUnlockAllowed(const Ref<MeetVO>& meet);
    static bool checkInAllowed(const Ref<MeetCompetitorVO>& entry);
    bool menuDeleteAllowed(const Ref<MeetVO>& meet) const;

    void toggleLock(const Ref<MeetVO>& meet);
    void confirmCheckIn(const Ref<MeetCompetitorVO>& entry);
    void competitorCheckIn(const Ref<MeetCompetitorVO>& entry, bool checkedIn);

    QList<Ref<TarvelloListVO>> m_roots;
    TextDataItem* vcMeetName = nullptr;
    DateDataItem* vcMeetDate = nullptr;
    DateDataItem* vcCloseDate = nullptr;
    ToggleDataItem* vcPublicInd = nullptr;
    LabelDataItem* vcStatus = nullptr;
    LabelDataItem* vcPricing = nullptr;
    ListPanel* events = nullptr;
    ListPanel* competitors = nullptr;
    ViewListItem* competitorsPanel = nullptr;
};

} // namespace tarvello
