/*
 * Builds a list with or without a filter bar and spares its callers the difference. With a bar the
 * records go to the bar, whose view the list shows; without one the list holds and sorts them
 * itself. Changes of the loading state, the hint or the filter all end in showHint().
 */
#include "views/classes/ListPanel.h"

#include "platform/ui/BusyIndicator.h"
#include "platform/ui/Layouts.h"

namespace tarvello {

ListPanel::ListPanel(Layout layout)
    : m_emptyHint(layout.emptyHint)
{
    auto* column = columnLayout(this);
    if (!layout.names.filter.isEmpty())
        m_filter = addTo<FilterSort>(column, layout.names.filter, layout.context, layout.sortFieldList);
    m_list = addTo<MyList>(column, layout.names.list, std::move(layout.rows));
    m_loading = addTo<BusyIndicator>(column, layout.names.loading);
    column->setStretchFactor(m_list, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    if (m_filter) {
        m_filter->setList(m_list);
        m_filter->addEventListener(FilterSort::FILTER_CHANGE, this, &ListPanel::showHint);
    } else {
        m_list->setSort(layout.sortFieldList.value(0).key);
    }
    setLoading(false);
}

void ListPanel::setCollection(const ValueObjectCollection* collection)
{
    const Ref<RecordList> rows = collection ? collection->list() : nullptr;
    if (m_filter) {
        m_filter->setData(rows);
    } else {
        m_list->setData(rows);
        m_list->refreshList();
    }
    setLoading(collection && collection->loading());
}

void ListPanel::setLoading(bool loading)
{
    m_loading->setVisible(loading);
    showHint();
}

void ListPanel::setEmptyHint(const QString& hint)
{
    m_emptyHint = hint;
    showHint();
}

void ListPanel::reveal(const Ref<BaseVO>& record)
{
    // A record that is selected already causes no scrolling, so the user's place in the list is
    // kept.
    if (m_list->selectedItem() == record)
        return;
    m_list->setSelectedItem(record);
    // The new selection is settled first, so that the scroll works with a current index and
    // layout.
    m_list->validateNow();
    m_list->scrollToIndex(m_list->selectedIndex());
}

const RecordView& ListPanel::rows() const
{
    // The bar applies changes later, in its commitProperties(); without this call the rows could
    // still be those of the former filter.
    if (m_filter)
        m_filter->validateNow();
    return *m_list->dataProvider();
}

void ListPanel::showHint()
{
    // isHidden() tells what setLoading() asked for, whereas isVisible() would also be false while
    // the panel itself is off screen. An empty list says nothing yet during loading, so the hint
    // is blank.
    if (!m_loading->isHidden())
        m_list->setEmptyHint({});
    else if (m_filter && !m_filter->context()->listFilter().isEmpty())
        m_list->setEmptyHint("Nothing matches the filter.");
    else
        m_list->setEmptyHint(m_emptyHint);
}

} // namespace tarvello
