#pragma once

#include "RFID/RFIDButton.h"
#include "kit/components/DataItem.h"
#include "kit/containers/ViewList.h"
#include "meetmodel/classes/SecurityConstants.h"
#include "views/classes/ListPanel.h"
#include "views/classes/MediatedView.h"
#include "views/context/ViewContext.h"

#include <QTimer>

namespace tarvello {

class ClubVO;
class Label;
class MiniCartView;
class PageControl;

/// The base of the list screens: the records of an owner beside the pages of the current one, which the user edits,
/// saves, discards, deletes or, in a picker, hands back to the screen below.
///
/// A screen touches no proxy. It raises `AppEvent`s and its mediator calls it back. Its setters only raise flags, and
/// one commit step applies them. Screens derive from `ListScreen`, which adds the types of their context.
class XRParentViewVC : public MediatedView
{
public:
    explicit XRParentViewVC(const QString& entityName);

    ViewContext& viewContext() const;
    Ref<BaseVO> voOwner() const { return viewContext().contextOwner(); }

    /// Every mode reads as "split" on a tablet.
    QString mode() const { return viewContext().mode; }
    void setMode(const QString& mode);
    QString process() const { return viewContext().process; }
    void setProcess(const QString& process);

    /// Whether an edit or an add is under way. A change also notes the current record as the one to restore.
    bool dataChange() const { return viewContext().editing; }
    void setDataChange(bool editing);

    Ref<BaseVO> currentObject() const { return viewContext().contextObject(); }
    void setCurrentObject(const Ref<BaseVO>& record);
    void saveCurrentObject() { viewContext().lastContextObject = currentObject(); }

    /// Gives up the edit or the add. A record that was only being added is destroyed.
    virtual void restoreCurrentObject();

    /// The detail page on show.
    int currentViewIndex() const { return viewList->selectedIndex(); }
    void setCurrentViewIndex(int index) { viewList->setSelectedIndex(index); }

    /// Takes the rows from the mediator.
    virtual void setList(const Ref<ValueObjectCollection>& collection);

    // What the mediator reports.
    virtual void itemRefreshed() { invalidate(&CommitFlags::detailChanged); }
    virtual void ownerRefreshed() { invalidate(&CommitFlags::ownerChanged); }
    virtual void updateComplete();
    void rightsChanged();

    /// Whether the screen cannot go on without `item`.
    virtual bool isOwner(const Ref<BaseVO>& item) const;

    /// Puts a picker's choice into `returnedObject`.
    virtual void setReturnObject();
    Payload createReturnObject() override { return returnedObject; }

    void setCartList(const Ref<ValueObjectCollection>& list);
    void cartChanged() { invalidate(&CommitFlags::cartChanged); }

    /// What the popped screen above handed back, until the mediator has acted on it; later, this picker's own choice.
    Payload returnedObject;

protected:
    struct CommitFlags
    {
        bool cartChanged = false;
        bool listChanged = false;
        bool detailChanged = false; ///< Runs `updateDetails` and `enableEdits`.
        bool statusChanged = false; ///< Runs `enableEdits`.
        bool ownerChanged = false;
        bool viewChanged = false; ///< Another page is on show.
        bool modeChanged = false;
    };

    /// Raises a flag for the next commit step, also from inside the present one.
    void invalidate(bool CommitFlags::*flag);

    /// The commit step. An override calls it too.
    virtual void commitChanges(const CommitFlags& changes);

    /// Builds the main list with `createList`, and the pages. The context is there by then.
    virtual void createChildren() = 0;
    void createList(RowKind rows, SortChoices sortFieldList, const QString& emptyHint);
    ViewListItem* addPage(const QString& name, const QString& label) { return viewList->addPage(name, label); }

    /// Puts a further list on a page. A pull on it refreshes, as on the main list.
    ListPanel* addList(ViewListItem* page, ListPanel::Layout layout);

    /// Makes `row` show `field` of the edit buffer; a change by the user starts an edit and writes the field.
    template <class Row, class Field>
    Row* bind(Row* row, Field& field)
    {
        m_boundRows.append([row, &field] { row->setData(field); });
        row->onChange(this, [this, &field](const auto& value) { edit([&] { field = Field(value); }); });
        return row;
    }

    /// Starts an edit, lets `change` write the edit buffer, and redraws the detail from it.
    void edit(const std::function<void()>& change);

    /// Shows the edit buffer. The base fills the bound rows.
    virtual void updateDetails();

    /// Applies rights, locks and state to the controls, and arms or disarms the tag button.
    virtual void enableEdits() {}

    static void setEditable(std::initializer_list<DataItem*> rows, bool editable);

    /// False leaves the detail side blank.
    virtual bool hasDetail() const { return currentObject() != nullptr; }
    virtual QString headerText() const;

    static bool authorised(const QString& profile, const Ref<BaseVO>& entity);
    virtual bool addAllowed() const { return m_addAllowed; }
    void setAddAllowed(bool allowed);
    virtual bool deleteAllowed() const { return m_deleteAllowed; }
    void setDeleteAllowed(bool allowed);
    virtual bool updateAllowed() const { return true; }
    virtual bool isSelectable(const Ref<BaseVO>& item) const;
    bool isValidSelection() const { return isSelectable(currentObject()); }

    /// Copies the edit buffer into the current record, or says why it cannot with `return refuse(...)`.
    virtual bool validate() { return true; }
    bool refuse(QLatin1StringView screenName, const QString& reason);

    /// Ends the edit and has the current record saved.
    virtual void doUpdate();

    virtual void selectDetail();
    virtual void showDetail();
    void detailSelected(const Ref<BaseVO>& record);
    virtual void listFilterChange();

    /// The rows on show in the main list.
    const RecordView& dataList() const { return listgroup->rows(); }

    /// Opens another screen or a picker on the children of `data`.
    void route(const QString& action, const Payload& data, const Ref<ViewContext>& related,
               const Ref<BaseVO>& owner = nullptr);

    /// Makes a double tap on `panel` open the screen that lists the same children of the current record, on the row
    /// tapped and with the same filter and sort. It also works on an empty list, since that screen has the Add button.
    void openOnDoubleTap(ListPanel* panel, const QString& action);

    /// The Delete entry of a row's menu, offered for the rows that pass `allowed`.
    ContextMenuButton deleteButton(RowTest allowed);

    /// Empty for no club, no picture, or a name that would lead out of the pictures' folder.
    static QUrl clubImageURL(const Ref<ClubVO>& club);

    bool inCart(const Ref<BaseVO>& item) const { return m_cartList && m_cartList->contains(item); }
    void addToCart(const Ref<BaseVO>& item) { request(AppEvent::ADD_TO_CART, item); }

    /// A tag was read while this screen is on show and its tag button armed.
    virtual void processRFID(const QString& id);

    void addedToStageComplete() override;
    void creationCompleted() override;
    void activated() override;
    void removing() override;
    void resizeEvent(QResizeEvent* event) override;

    const QString entityName;

    /// For a screen that is worked between its list and its pages: it shows both on a phone too, and its list stays in
    /// use during an edit.
    bool alwaysSplit = false;

    Button* btnBack;
    Button* btnCancel;
    Button* btnDiscard;
    Button* menuButton;
    MiniCartView* miniCartView;
    RFIDButton* btnRFID;
    Button* btnSelect;
    Button* btnDone;
    Button* btnAdd;

    QBoxLayout* dataContentGroup;
    ListPanel* listgroup = nullptr;
    FilterSort* listFilter = nullptr;
    MyList* vcList = nullptr;
    Surface* detailgroup;
    Label* vcHeader;
    ViewList* viewList;

private:
    void commitProperties() final;
    void createHeaderBar();
    void createDetailGroup();
    void applyMode();
    void applyButtonRules();
    void showTitle();
    void viewListChange();
    void saveReturnedObject();
    void disarmTagButton();
    bool isPicking() const { return viewContext().isPicker() && !dataChange(); }

    CommitFlags m_flags{.cartChanged = true, .detailChanged = true, .ownerChanged = true};
    bool m_addAllowed = true;
    bool m_deleteAllowed = true;
    bool m_loadingList = false;
    Surface* m_listSide;
    PageControl* m_pageControl;
    QList<std::function<void()>> m_boundRows;
    Ref<ValueObjectCollection> m_cartList;
    QTimer m_idleTimer;
};

/// A list screen with the types of its context, which derives from `ContextOf`.
template <class ScreenContext>
class ListScreen : public XRParentViewVC
{
public:
    using Context = ScreenContext;
    using XRParentViewVC::XRParentViewVC;

    Context& context() const { return dynamic_cast<Context&>(viewContext()); }
    Ref<typename Context::Record> record() const { return context().record(); }
    Ref<typename Context::Owner> listOwner() const { return context().listOwner(); }
};

} // namespace tarvello
