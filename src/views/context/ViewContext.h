#pragma once

#include "views/context/FilterSortContext.h"

namespace tarvello {

class MeetCompetitorVO;
class MeetEventVO;
class MeetVO;

/// All that a list screen must remember while another screen covers it, since it is then destroyed and later built
/// again from this. A screen's own subclass adds its edit buffer: the rows show and change the buffer, and the record
/// changes only when the screen validates.
class ViewContext
{
public:
    using PayloadRoot = ViewContext;

    static constexpr auto LIST_MODE = "list"_L1;
    static constexpr auto DETAIL_MODE = "detail"_L1; ///< The detail, under a one-row strip of the list.
    static constexpr auto SPLIT_MODE = "split"_L1;   ///< The only mode of a tablet.
    static constexpr auto DISPLAY_PROCESS = "display"_L1;
    static constexpr auto SELECT_PROCESS = "select"_L1; ///< A picker, which hands its choice to the screen below.

    /// A context that only carries a record, and the filter and sort of a list, to the next screen.
    static Ref<ViewContext> carrying(const Ref<BaseVO>& object = nullptr,
                                     const Ref<FilterSortContext>& filter = nullptr);

    virtual ~ViewContext() = default;

    /// The record whose children are listed. An edit under way keeps the owner that it has.
    const Ref<BaseVO>& contextOwner() const { return m_owner; }
    void setContextOwner(const Ref<BaseVO>& owner);

    /// The current record. Another one fills the edit buffer anew.
    const Ref<BaseVO>& contextObject() const { return m_object; }
    void setContextObject(const Ref<BaseVO>& object);

    /// Fills the edit buffer again from the current record.
    void contextObjectUpdated() { updateViewData(); }

    virtual QString title() const { return u"Title"_s; }
    virtual QString headerText() const { return u"Header"_s; }

    /// What the current record belongs to. The mediator selects each again when its list was refreshed.
    virtual Ref<MeetVO> meet() const { return nullptr; }
    virtual Ref<MeetEventVO> meetEvent() const { return nullptr; }
    virtual Ref<MeetCompetitorVO> meetCompetitor() const { return nullptr; }

    bool isPicker() const { return process == SELECT_PROCESS; }

    QString listFilter() const { return listFilterContext->listFilter(); }
    void setListFilter(const QString& text) { listFilterContext->setListFilter(text); }
    RecordSort listSort() const { return listFilterContext->listSort(); }
    void setListSort(const RecordSort& sort) { listFilterContext->setListSort(sort); }
    Ref<BaseVO> exclusionItem() const { return listFilterContext->exclusionItem(); }
    void setExclusionItem(const Ref<BaseVO>& item) { listFilterContext->setExclusionItem(item); }

    QString mode = DETAIL_MODE;
    QString process = DISPLAY_PROCESS;
    bool editing = false;
    Ref<BaseVO> lastContextObject; ///< Becomes current again when an edit or an add is discarded.
    const Ref<FilterSortContext> listFilterContext = std::make_shared<FilterSortContext>();

protected:
    /// Sets every field of the edit buffer from the current record, or to its default when there is none.
    virtual void updateViewData();

private:
    Ref<BaseVO> m_owner;
    Ref<BaseVO> m_object;
};

/// A context that knows the kinds of its current record and of its owner. Another kind reads as none.
template <class RecordVO, class OwnerVO>
class ContextOf : public ViewContext
{
public:
    using Record = RecordVO;
    using Owner = OwnerVO;

    Ref<Record> record() const { return as<Record>(contextObject()); }
    Ref<Owner> listOwner() const { return as<Owner>(contextOwner()); }
};

} // namespace tarvello
