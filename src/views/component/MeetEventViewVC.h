#pragma once

#include "views/classes/EventCheckIn.h"
#include "views/classes/XRParentViewVC.h"
#include "views/context/MeetEventViewContext.h"

namespace tarvello {

class ActionGroup;
class LabelDataItem;

/// The events of a meet, each with its settings, rounds and entrants. A Chief Referee adds events and a Referee edits
/// them; a Marshal checks the entrants in and then generates the rounds.
class MeetEventViewVC : public ListScreen<MeetEventViewContext>
{
public:
    static constexpr auto NAME = "MeetEventViewVC"_L1;

    MeetEventViewVC();

    /// Takes a picked alley type into the edit buffer.
    void setAlleyType(const Ref<AlleyTypeVO>& alleyType);

    /// While rounds are being generated or pre-drawn, neither can be asked for again.
    void setGenerating(bool generating);

    /// Also stores an event that a failed command has marked for saving.
    void itemRefreshed() override;
    bool isOwner(const Ref<BaseVO>& item) const override { return item && item == voOwner(); }

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void activated() override;
    void updateDetails() override;
    void enableEdits() override;
    bool addAllowed() const override;
    bool updateAllowed() const override;
    bool validate() override;
    void processRFID(const QString& id) override;

private:
    void createDetailsPage();
    void createDescriptionRows(Card* card);
    void createGenerationRows(Card* card);
    void createRoundsPage();
    void createEntrantsPage();
    void createActions();

    bool mayChange(const QString& profile) const;
    bool generateAllowed() const;
    void enableActions();
    void setProcessing(bool processing);

    void selectAlleyType();
    void generate();
    void startGeneration(const Ref<MeetEventVO>& event, int headCount);
    void startCommand(const QString& action, const Ref<MeetEventVO>& event);

    EventCheckIn m_checkIn;
    bool m_processing = false;
    bool m_generating = false;
    QList<DataItem*> m_descriptionRows;
    QList<DataItem*> m_generationRows;
    LabelDataItem* vcStatus = nullptr;
    LabelDataItem* vcMarshalled = nullptr;
    LabelDataItem* vcAlleyType = nullptr;
    DataItem* vctoAdvance = nullptr;
    DataItem* vcnumberOfRounds = nullptr;
    DataItem* vcpreDrawAllowed = nullptr;
    ListPanel* rounds = nullptr;
    ListPanel* entrants = nullptr;
    ViewListItem* entrantPanel = nullptr;
    Button* vcBtnMarkAll = nullptr;
    ActionGroup* vcButtonGroup = nullptr;
    Button* vcpreDrawEventButton = nullptr;
    BusyIndicator* processingIndicator = nullptr;
};

} // namespace tarvello
