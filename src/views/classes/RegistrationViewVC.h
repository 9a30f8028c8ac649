#pragma once

#include "RFID/RFIDDataItem.h"
#include "kit/components/ButtonGroupDataItem.h"
#include "kit/components/LabelDataItem.h"
#include "kit/components/NumericDataItem.h"
#include "kit/components/ToggleDataItem.h"
#include "views/classes/XRParentViewVC.h"
#include "views/context/RegistrationViewContext.h"

namespace tarvello {

/// The base of the two screens that keep registrations: those of one meet, and those of one competitor. It has the rows
/// that both show and the page of the registration's entries in events. Rights are tested on the list's owner.
class RegistrationViewVC : public ListScreen<RegistrationViewContext>
{
public:
    /// Takes a picker's choice into the edit buffer.
    void setClub(const Ref<ClubVO>& club);

    bool isOwner(const Ref<BaseVO>& item) const override;

protected:
    /// The requests by which a screen has a changed check-in stored.
    struct CheckInActions
    {
        QLatin1StringView registration;
        QLatin1StringView entrant;
    };

    RegistrationViewVC(const QString& entityName, CheckInActions actions);

    void updateDetails() override;
    void enableEdits() override;
    bool addAllowed() const override;

    /// The root list whose clubs, competitors and meets the pickers offer.
    virtual Ref<TarvelloListVO> rootList() const = 0;
    virtual bool checkInAllowed(const Ref<MeetCompetitorVO>& entry) const = 0;
    virtual bool entrantCheckInAllowed(const Ref<EntrantVO>& entrant) const = 0;

    /// Flips the entrant's check-in. Checking it in checks the registration in too.
    virtual void entrantCheckIn(const Ref<EntrantVO>& entrant);

    /// Flips the check-in of a row of the main list, and makes that row current.
    void competitorCheckIn(const Ref<MeetCompetitorVO>& entry);
    void setCheckedIn(const Ref<MeetCompetitorVO>& entry, bool checkedIn);

    /// Whether there is a record, it is not locked, and the user holds `profile` for the list's owner.
    bool mayChange(const Ref<BaseVO>& item, const QString& profile) const;
    QList<ContextMenuButton> rowMenu();

    /// Adds the rows of the club, the race number, the tag and the check-in.
    void addRegistrationRows(Card* card);
    void createEntriesPage(const QString& loadingName);

    /// A context for the picker of a new registration's meet or competitor, opening on `choice`.
    Ref<ViewContext> pickerContext(const Ref<BaseVO>& choice) const;

    /// Links the current record to both and copies the rest of the edit buffer into it, but for the category.
    void writeRecord(const Ref<MeetVO>& meet, const Ref<CompetitorVO>& competitor);

    RFIDDataItem* vcChipID = nullptr;

private:
    void showEntrant(const Ref<EntrantVO>& entrant);

    const CheckInActions m_actions;
    LabelDataItem* vcClub = nullptr;
    NumericDataItem* vcRaceNumber = nullptr;
    ToggleDataItem* vcCheckedIn = nullptr;
    ButtonGroupDataItem* vcEntrantBtnGroup = nullptr;
    ListPanel* entrants = nullptr;
};

} // namespace tarvello
