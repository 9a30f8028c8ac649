#pragma once

#include "platform/ui/ScrollPane.h"

namespace tarvello {

/// A page of a `ViewList`. Hiding it takes it out of the row of pages; the others keep their indexes.
class ViewListItem : public ScrollPane
{
public:
    explicit ViewListItem(QString label = {})
        : label(std::move(label))
    {
    }

    QString label;
};

/// Pages side by side, each as large as the list, that the user swipes through. While any page is not hidden, one is
/// selected and on show.
class ViewList : public Component
{
public:
    /// Another page was selected, by the user or not.
    static constexpr auto CHANGE = "change"_L1;

    /// A page was added, hidden or shown again.
    static constexpr auto PAGES_CHANGE = "pagesChange"_L1;

    explicit ViewList(QWidget* parent = nullptr);

    ViewListItem* addPage(const QString& name, const QString& label);
    ViewListItem* pageAt(int index) const { return m_pages.value(index); }

    /// The indexes of the pages that are not hidden.
    QList<int> shownIndexes() const;

    int selectedIndex() const { return m_selected; }
    ViewListItem* selectedItem() const { return pageAt(m_selected); }

    /// Shows that page at once. The index of a hidden page, or of none, is ignored.
    void setSelectedIndex(int index);

    /// Slides `steps` pages on, or back when negative, if there is such a page.
    void turnPage(int steps);

    /// Switches swiping off, as while a row is dragged, and on again.
    void setScrollingEnabled(bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Pager;

    void positionChanged();
    void pagesChanged();
    void select(int index);
    void jumpToSelected();
    void placePages();

    Pager* m_scroller;
    QList<ViewListItem*> m_pages;
    int m_selected = -1;
};

} // namespace tarvello
