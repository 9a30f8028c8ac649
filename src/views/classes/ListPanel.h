#pragma once

#include "views/classes/FilterSort.h"

namespace tarvello {

class BusyIndicator;

/// A list under its filter bar, with a busy indicator that shows while the rows are being fetched.
class ListPanel : public Component
{
public:
    /// What the three controls are called; no name for the bar means a list without one.
    struct Names
    {
        QString list;
        QString filter;
        QString loading;
    };

    struct Layout
    {
        Names names;
        RowKind rows;
        QString emptyHint;
        SortChoices sortFieldList;
        Ref<FilterSortContext> context = std::make_shared<FilterSortContext>();
    };

    explicit ListPanel(Layout layout);

    /// Lists every record of `collection`, also those that its own filter hides, and follows its changes.
    void setCollection(const ValueObjectCollection* collection);
    void setLoading(bool loading);
    void setEmptyHint(const QString& hint);

    /// Selects the row of `record`, if there is one, and scrolls to it.
    void reveal(const Ref<BaseVO>& record);

    /// The rows on show, with the filter and sort brought up to date.
    const RecordView& rows() const;

    MyList* list() const { return m_list; }
    FilterSort* filter() const { return m_filter; }

private:
    void showHint();

    FilterSort* m_filter = nullptr;
    MyList* m_list;
    BusyIndicator* m_loading;
    QString m_emptyHint;
};

} // namespace tarvello
