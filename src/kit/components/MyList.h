#pragma once

#include "kit/events/DragEvent.h"
#include "kit/events/MyListEvent.h"
#include "kit/events/RowEvent.h"
#include "kit/renderer/RowKind.h"
#include "model/vo/SortChoice.h"
#include "model/vo/ValueObjectCollection.h"
#include "platform/ui/RecyclingList.h"

namespace tarvello {

class RowDrag;

/// The list control of every screen: a sorted and filtered view of records, in rows of one `RowKind`.
///
/// It sends `RowEvent`s, `DragEvent`s and "doRefresh", and closes the open row menu when it is tapped or scrolled.
/// Changes of its rows are applied together, in the next commit step.
class MyList : public RecyclingList
{
public:
    /// How far the list must be pulled beyond its first row to ask for a refresh.
    static constexpr int PULL_DISTANCE = 90;

    explicit MyList(RowKind kind = {}, QWidget* parent = nullptr);
    ~MyList() override;

    const RowKind& rowKind() const { return *m_kind; }
    void setRowKind(RowKind kind);

    /// Shows `source` through the list's own view, which leaves its order alone. None shows no rows.
    void setData(Ref<RecordList> source);

    /// These act on the list's own view; `refreshList()` applies the first two.
    void setSort(RecordSort fields) { m_view->setSort(std::move(fields)); }
    void setFilterFunction(RecordView::Filter filter) { m_view->setFilter(std::move(filter)); }
    void refreshList() { m_view->refresh(); }

    /// The rows on show: the list's own view, unless another was given. None brings the own view back.
    const Ref<RecordView>& dataProvider() const { return m_provider; }
    void setDataProvider(const Ref<RecordView>& provider);

    /// Draws the rows again, after a change that their collection did not announce.
    void redrawRows() { invalidateProperties(); }

    /// None, or -1, once the record is no longer among the rows. The setters send no event and do not scroll.
    Ref<BaseVO> selectedItem() const { return selectedIndex() < 0 ? nullptr : m_selected; }
    int selectedIndex() const { return m_selected ? m_provider->getItemIndex(m_selected) : -1; }
    void setSelectedItem(Ref<BaseVO> item);
    void setSelectedIndex(int index) { setSelectedItem(m_provider->getItemAt(index)); }

    /// What the list says while it has no rows.
    const QString& emptyHint() const { return m_emptyHint; }
    void setEmptyHint(const QString& hint);

    /// Draws the list as a card around its rows, for a place on a page.
    void setBorderVisible(bool visible);

    /// Also brings the selected row into view.
    void setStrip(bool strip) override;

    bool pullToRefresh() const { return m_pullToRefresh; }
    void setPullToRefresh(bool enabled);

    /// Gives the rows their drag handles.
    bool dragEnabled() const { return m_dragEnabled; }
    void setDragEnabled(bool enabled);

    bool dropEnabled = false;       ///< The list takes drops of its own rows, and sends "dragDrop".
    bool dragMoveEnabled = true;    ///< After "dragDrop" it moves the row there, and nothing is selected.
    RowTest takesFromOtherLists;    ///< The records of other lists that it takes in the same way.
    bool doubleClickEnabled = true; ///< While false a double tap is two taps.

protected:
    void commitProperties() override;
    QWidget* createRow() override;
    void bindRow(QWidget& row, int index) override;
    void paintOver(QPainter& painter) override;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class RowDrag;

    struct Press
    {
        Ref<BaseVO> item;
        QPoint point;
        bool isSecond = false;
    };

    ItemRenderer* rowAt(int index) const;
    Ref<BaseVO> recordAt(int index) const;
    bool showsCards() const { return isStrip() || m_kind->statusFunction; }
    bool isFramed() const { return m_borderVisible && !isStrip(); }
    bool isPulledFarEnough() const;
    QRect surface() const;
    void rebuildRows();
    void drawEmptyHint(QPainter& painter) const;
    void drawPullIndicator(QPainter& painter) const;

    Ref<const RowKind> m_kind;
    const Ref<RecordView> m_view = std::make_shared<RecordView>();
    Ref<RecordView> m_provider;
    QList<Ref<BaseVO>> m_items; ///< The rows as of the last commit step: what the user sees.
    Ref<BaseVO> m_selected;
    Ref<BaseVO> m_lastTapped;
    std::optional<Press> m_press;
    RowDrag* m_drag;
    QString m_emptyHint = u"Nothing to show."_s;
    bool m_borderVisible = false;
    bool m_pullToRefresh = true;
    bool m_dragEnabled = false;
    bool m_behind = false; ///< A commit step was put off while the list was hidden.
};

} // namespace tarvello
