#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/KineticScroller.h"

#include <map>

namespace tarvello {

/// Scrolls any number of rows of one height, with widgets only for those in view. A subclass makes the widgets and
/// fills them; one that leaves the view is used again for the next that enters.
class RecyclingList : public Component
{
public:
    explicit RecyclingList(QWidget* parent = nullptr);

    /// A strip is one row high and turns sideways from tile to tile.
    bool isStrip() const { return m_scroller->orientation == Qt::Horizontal; }
    virtual void setStrip(bool strip);

    /// 0 in a strip.
    int firstInView() const;

    /// Brings a row to the top, unless part of it is in view already; a strip turns to it. A hidden list does so when
    /// shown.
    void scrollToIndex(int index);

    /// The row at a point of the list, or -1.
    int indexAt(const QPoint& point) const;

    /// Where a row lies at present, in view or not.
    QRect rowRect(int index) const;

    /// None for a row out of view.
    QWidget* rowWidget(int index) const;
    KineticScroller& scroller() const { return *m_scroller; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual QWidget* createRow() = 0;

    /// `index` is -1 for a widget that is put aside.
    virtual void bindRow(QWidget& row, int index) = 0;

    /// Paints on top of the rows.
    virtual void paintOver(QPainter& painter);

    int rowCount() const { return m_count; }

    /// The first row in view and the one after the last.
    std::pair<int, int> rangeInView() const;

    /// Also fills every row in view again.
    void setRowCount(int count);

    /// `padding` lies before the first row and after the last. The widgets made so far are discarded.
    void setRowMetrics(int height, int padding);

    /// Scrolls no further than it must to show the whole row.
    void reveal(int index);

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int viewLength() const { return isStrip() ? width() : height(); }
    int pitch() const;
    int lead() const;
    int scrolled() const { return qRound(m_scroller->position()); }
    void fitScroller();
    void placeRows();
    QWidget* takeSpareRow();

    KineticScroller* m_scroller;
    QWidget* m_overlay;
    std::map<int, QWidget*> m_rows;
    QWidgetList m_spare;
    int m_count = 0;
    int m_rowHeight = 1;
    int m_padding = 0;
    int m_pendingIndex = -1;
};

} // namespace tarvello
