/*
 * Shows the records through a view of its own, filtered and sorted by what the context holds.
 * Typing, picking a sort or receiving rows only stores the change and asks for a pass;
 * commitProperties() does the work. That pass copies the context's text and switch back into the
 * controls, sorts again or merely filters again, and then reports FILTER_CHANGE once rows have
 * been given.
 */
#include "views/classes/FilterSort.h"

#include "kit/dialogs/SelectFieldCalloutContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleButton.h"

namespace tarvello {

FilterSort::FilterSort(Ref<FilterSortContext> context, SortChoices sortFieldList)
    : m_context(std::move(context))
{
    auto* column = columnLayout(this, 0, {Metrics::STEP, Metrics::STEP, Metrics::STEP, Metrics::STEP / 2});
    auto* row = rowLayout(nullptr, Metrics::STEP / 2);
    column->addLayout(row);
    filterPrompt = addTo<TextInput>(row, "filterPrompt", "Filter", "search");
    sortButton = addTo<Button>(row, "sortButton", Button::Kind::Plain, "default", "sort");
    row->setStretchFactor(filterPrompt, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    filterPrompt->addEventListener(TextInput::CHANGE, this, [this] {
        // The text is stored before the pass is asked for, because commitProperties() reads it
        // from the context and not from the field.
        m_context->setListFilter(filterPrompt->text());
        invalidateProperties();
    });
    sortButton->addEventListener(Button::CLICK, this, &FilterSort::chooseSort);
    setSortFieldList(std::move(sortFieldList));
}

void FilterSort::setList(MyList* list)
{
    list->setDataProvider(m_view);
    rowsChanged();
}

void FilterSort::setData(const Ref<RecordList>& rows)
{
    // Null and empty differ here: both show no rows, but an empty list counts as arrived and lets
    // FILTER_CHANGE go out.
    m_hasRows = rows != nullptr;
    // The view stays the same object and only gets other rows, so a list attached by setList()
    // needs no new provider.
    m_view->setList(rows ? rows : std::make_shared<RecordList>());
    rowsChanged();
}

void FilterSort::setSortFieldList(SortChoices choices)
{
    m_sortFieldList = std::move(choices);
    sortButton->setVisible(!m_sortFieldList.isEmpty());
    rowsChanged();
}

void FilterSort::showIncludeAll(const QString& caption)
{
    cbIncludeFilter = addTo<CheckBox>(layout(), "cbIncludeFilter", caption);
    cbIncludeFilter->addEventListener(CheckBox::CHANGE, this, [this] {
        m_context->setIncludeAll(cbIncludeFilter->selected());
        invalidateProperties();
    });
}

void FilterSort::commitProperties()
{
    // The flag is lowered while it is read, so a change made by a listener during this pass can
    // raise it again for the next one.
    if (!std::exchange(m_context->filterSortChanged, false))
        return;

    if (filterPrompt->text() != m_context->listFilter())
        filterPrompt->setText(m_context->listFilter());
    if (cbIncludeFilter)
        cbIncludeFilter->setSelected(m_context->includeAll());

    // A new text or switch only narrows or widens the rows, which are in order already.
    RecordSort sort = m_context->listSort().isEmpty() ? defaultSortFields() : m_context->listSort();
    // The exchange stands first so that it runs in every case; behind the sort test it could be
    // skipped, and a later pass would sort needlessly.
    if (std::exchange(m_rowsChanged, false) || !sort.isSharedWith(m_appliedSort)) {
        m_view->setSort(sort);
        m_view->setFilter(rowTest());
        m_view->refresh();
    } else {
        m_view->refilter(rowTest());
    }
    m_appliedSort = std::move(sort);

    // Before the rows arrive, a screen would take the empty list for a reason to drop its current record.
    if (m_hasRows)
        dispatchEvent(Event(FILTER_CHANGE));
}

void FilterSort::chooseSort()
{
    auto* picker = new SelectFieldCalloutContainer(m_sortFieldList, sortButton->label());
    picker->onCommit(this, [this](const PopUpEvent& event) {
        // A commit that carries no choice gives a default one. Whenever the stored key is empty,
        // commitProperties() falls back to defaultSortFields().
        const SortChoice choice = event.data.value<SortChoice>().value_or(SortChoice());
        m_context->setListSort(choice.key);
        sortButton->setLabel(choice.desc);
        invalidateProperties();
    });
    picker->open(sortButton);
}

void FilterSort::rowsChanged()
{
    m_rowsChanged = true;
    // The context itself has not changed, so the flag is raised by hand; otherwise
    // commitProperties() would return at once.
    m_context->filterSortChanged = true;
    invalidateProperties();
}

RecordView::Filter FilterSort::rowTest() const
{
    // Each word of a record's filter text follows a blank, so a typed word matches only the start of one.
    QStringList words;
    // "jo sm" becomes " JO" and " SM", and a record needs both. The empty text is left out because
    // split() would turn it into one empty word, which would then demand a blank.
    if (!m_context->listFilter().isEmpty()) {
        for (const QString& word : m_context->listFilter().toUpper().split(' '))
            words.append(' ' + word);
    }
    if (words.isEmpty() && m_context->includeAll())
        return {};

    // Words and switch are captured by value, so a view keeps testing with the old ones until it
    // is handed a new rowTest().
    return [words, all = m_context->includeAll()](const Ref<BaseVO>& record) {
        if (!all && !record->includeInFilter())
            return false;
        const QString text = words.isEmpty() ? QString() : record->filterString();
        return std::ranges::all_of(words, [&](const QString& word) { return text.contains(word); });
    };
}

} // namespace tarvello
