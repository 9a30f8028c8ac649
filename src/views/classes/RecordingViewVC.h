#pragma once

#include "views/classes/XRParentViewVC.h"
#include "views/context/RecordingViewContext.h"

#include <QPointer>

namespace tarvello {

/// The base of the two screens that record a race. A double tap moves a row from the main list to the page on show, or
/// back; a drag reorders the finishers, and a drop onto one makes a dead heat. Done applies the changes together.
class RecordingViewVC : public ListScreen<RecordingViewContext>
{
public:
    ResultSheet& sheet() const { return *context().sheet; }

    void setList(const Ref<ValueObjectCollection>& collection) override;
    bool isOwner(const Ref<BaseVO>& item) const override;
    void restoreCurrentObject() override;

    /// Shows the busy indicator.
    void setProcessing(bool processing);

    /// Says why, when nothing may be changed any more.
    bool refusesChanges() const;

protected:
    /// `askBeforeApplying` is the switch that the user turns off by ticking the box in the question.
    RecordingViewVC(const QString& entityName, bool& askBeforeApplying);

    /// Makes a page for each bucket of the sheet. Call it after `createList`.
    void createPages(RowKind finishers, const RowKind& others);

    /// The lane, or a dash for one who is in no race.
    static QString laneOf(const IStarter& starter);

    /// Brings a row, or what a tag found, into the race, and answers the row to record; none when that fails.
    virtual Ref<BaseVO> admit(const Ref<BaseVO>& found) = 0;

    /// Deals with a tag, by a message or by `confirmResult`.
    virtual void readTag(const QString& id) = 0;

    /// Asks whether to record `found`. Tags read meanwhile wait their turn, so that the order of reading is kept.
    void confirmResult(const Ref<BaseVO>& found, const QString& title, const QString& question);

    /// Says so, when `found` is recorded already or may not be taken from the race that it is in.
    virtual bool refusesRecorded(const Ref<BaseVO>& found) const = 0;

    void creationCompleted() override;
    void updateDetails() override;
    void enableEdits() override;
    bool hasDetail() const override { return true; }
    QString headerText() const override { return viewList->selectedItem()->label; }
    bool updateAllowed() const override { return !sheet().isClosed(); }
    void doUpdate() override;
    void processRFID(const QString& id) override;

private:
    void createPage(const Ref<ResultListItem>& bucket, const RowKind& rows);
    void reorder(const DragEvent& drop);
    void selectRow(MyList& list);
    void moveToList(const Ref<BaseVO>& found);
    void moveFromList(const Ref<BaseVO>& row);
    void bucketsChanged();
    void applyUnlessAsking();
    void applyResults() { request(AppEvent::UPDATE_RESULT, listOwner()); }
    void readWaitingTags();

    bool& m_askBeforeApplying;
    QList<MyList*> m_bucketLists;
    Label* lbRaceName = nullptr;
    BusyIndicator* processingIndicator = nullptr;
    QStringList m_waitingTags;
    QPointer<AlertPopUp> m_tagQuestion;
};

} // namespace tarvello
