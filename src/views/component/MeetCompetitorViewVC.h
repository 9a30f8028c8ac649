#pragma once

#include "kit/components/CurrencyDataItem.h"
#include "kit/components/TextDataItem.h"
#include "views/classes/RegistrationViewVC.h"
#include "views/context/MeetCompetitorViewContext.h"

namespace tarvello {

/// The competitors registered for one meet. A Chief Marshal registers them, waives fees and enters them in events; a
/// Marshal checks them in by hand or by tag. As a picker it hands back the ticked ones as a collection.
class MeetCompetitorViewVC : public RegistrationViewVC
{
public:
    static constexpr auto NAME = "MeetCompetitorViewVC"_L1;
    using Context = MeetCompetitorViewContext;

    MeetCompetitorViewVC();

    Ref<MeetVO> ownerMeet() const { return as<MeetVO>(voOwner()); }

    /// Opens the picker of a new registration's competitor, whose choice comes back through `setCompetitor`.
    void selectCompetitor();
    void setCompetitor(const Ref<CompetitorVO>& competitor);

    void setReturnObject() override;

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void commitChanges(const CommitFlags& changes) override;
    void updateDetails() override;
    void enableEdits() override;
    bool updateAllowed() const override;
    bool validate() override;
    void processRFID(const QString& id) override;

    Ref<TarvelloListVO> rootList() const override { return valueOf(ownerMeet(), &MeetVO::owner); }
    bool checkInAllowed(const Ref<MeetCompetitorVO>& entry) const override;
    bool entrantCheckInAllowed(const Ref<EntrantVO>& entrant) const override;

private:
    void createCompetitorList();
    void createDetailsPage();
    void showFeeRows();
    void armTagButton();

    bool isCheckedIn(const Ref<MeetCompetitorVO>& entry) const;
    bool enableCheckBox(const Ref<MeetCompetitorVO>& entry) const;
    void tick(const Ref<MeetCompetitorVO>& entry);
    void confirmCheckIn(const Ref<MeetCompetitorVO>& entry);

    QList<Ref<MeetCompetitorVO>> m_selection; ///< In the order of ticking.
    bool m_editingTag = false;
    LabelDataItem* vcCompetitor = nullptr;
    TextDataItem* vcCategory = nullptr;
    ToggleDataItem* vcWaiveFee = nullptr;
    LabelDataItem* vcReceiptItem = nullptr;
    CurrencyDataItem* vcCartItem = nullptr;
};

} // namespace tarvello
