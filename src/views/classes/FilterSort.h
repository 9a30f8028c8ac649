#pragma once

#include "kit/components/MyList.h"
#include "views/context/FilterSortContext.h"

namespace tarvello {

class Button;
class CheckBox;
class TextInput;

/// The bar above a list that narrows it to the rows matching every typed word and orders it by a chosen sort. It shows
/// the rows through a view of its own, so the list that it is given, which other screens share, never changes.
class FilterSort : public Component
{
public:
    /// The rows were filtered and sorted anew.
    static constexpr auto FILTER_CHANGE = "filterChange"_L1;

    /// `context` keeps the text, the sort and the include-all switch for when the screen is rebuilt.
    FilterSort(Ref<FilterSortContext> context, SortChoices sortFieldList);

    /// Makes `list` show this bar's rows.
    void setList(MyList* list);

    /// None shows no rows.
    void setData(const Ref<RecordList>& rows);
    const Ref<RecordView>& dataProvider() const { return m_view; }

    const Ref<FilterSortContext>& context() const { return m_context; }
    void setSortFieldList(SortChoices choices);
    RecordSort defaultSortFields() const { return m_sortFieldList.value(0).key; }

    /// Offers the box that brings back the records which are hidden by default.
    void showIncludeAll(const QString& caption);

protected:
    void commitProperties() override;

private:
    void chooseSort();
    void rowsChanged();
    RecordView::Filter rowTest() const;

    const Ref<FilterSortContext> m_context;
    const Ref<RecordView> m_view = std::make_shared<RecordView>();
    SortChoices m_sortFieldList;
    RecordSort m_appliedSort;
    bool m_hasRows = false;
    bool m_rowsChanged = true; ///< The rows or the choices changed since the view was last sorted.
    TextInput* filterPrompt;
    Button* sortButton;
    CheckBox* cbIncludeFilter = nullptr;
};

} // namespace tarvello
