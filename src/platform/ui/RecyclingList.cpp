/*
 * Keeps widgets for just the rows that meet the view, moving them between a map of rows in use and
 * a list of spares. A change of size, count or metrics goes through fitScroller, which sets the
 * scroller's limits and then calls placeRows; a scroll calls placeRows directly. The vertical list
 * and the sideways strip share one arithmetic: pitch() is the distance from row to row, and lead()
 * the space before the first.
 */
#include "platform/ui/RecyclingList.h"

#include "platform/ui/PaintLayer.h"
#include "platform/ui/Theme.h"

namespace tarvello {
namespace {

constexpr int MIN_WIDTH = 112;
constexpr int PREFERRED_WIDTH = 320;
constexpr int PREFERRED_ROWS = 5;
constexpr int STRIP_PEEK = 20; ///< How much of the neighbouring tiles a strip shows, to say that it turns.

} // namespace

RecyclingList::RecyclingList(QWidget* parent)
    : Component(parent)
    , m_scroller(new KineticScroller(this, Qt::Vertical))
    , m_overlay(new PaintLayer(this, [this](QPainter& painter) { paintOver(painter); }))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scroller->addEventListener(KineticScroller::SCROLLED, this, &RecyclingList::placeRows);
}

void RecyclingList::setStrip(bool strip)
{
    m_scroller->orientation = strip ? Qt::Horizontal : Qt::Vertical;
    m_scroller->paged = strip;
    setSizePolicy(QSizePolicy::Expanding, strip ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    // An offset counted in rows means nothing in tiles, so the other layout starts from its
    // beginning.
    m_scroller->setPosition(0);
    fitScroller();
}

int RecyclingList::firstInView() const
{
    return isStrip() ? 0 : rangeInView().first;
}

void RecyclingList::scrollToIndex(int index)
{
    validateNow();
    // A hidden list has no rows placed, so the index waits here for showEvent. A call while
    // visible clears it, so an old request is not repeated.
    m_pendingIndex = isVisible() ? -1 : index;
    if (!isVisible() || index < 0 || index >= m_count)
        return;
    if (isStrip() || !m_rows.contains(index))
        m_scroller->setPosition(double(index) * pitch());
}

int RecyclingList::indexAt(const QPoint& point) const
{
    const int distance = (isStrip() ? point.x() : point.y()) + scrolled() - lead();
    // The test for a negative distance is needed because integer division rounds towards zero: a
    // point 5 pixels above the first row would otherwise count as row 0.
    return rect().contains(point) && distance >= 0 && distance / pitch() < m_count ? distance / pitch() : -1;
}

QRect RecyclingList::rowRect(int index) const
{
    const int start = lead() + index * pitch() - scrolled();
    return isStrip() ? QRect(start, m_padding, pitch(), m_rowHeight) : QRect(0, start, width(), m_rowHeight);
}

QWidget* RecyclingList::rowWidget(int index) const
{
    const auto found = m_rows.find(index);
    return found == m_rows.end() ? nullptr : found->second;
}

QSize RecyclingList::sizeHint() const
{
    return {PREFERRED_WIDTH, (isStrip() ? 1 : PREFERRED_ROWS) * m_rowHeight + 2 * m_padding};
}

QSize RecyclingList::minimumSizeHint() const
{
    return {MIN_WIDTH, m_rowHeight + 2 * m_padding};
}

void RecyclingList::paintOver(QPainter& painter)
{
    if (!isStrip())
        m_scroller->paintIndicator(painter);
}

void RecyclingList::setRowCount(int count)
{
    m_count = count;
    // Placing comes first, as it drops the rows past the new count; the loop then binds valid
    // indexes only. bindRow must not change the count or the scroll position, since m_rows is
    // being walked.
    fitScroller();
    for (const auto& [index, row] : m_rows)
        bindRow(*row, index);
}

void RecyclingList::setRowMetrics(int height, int padding)
{
    for (const auto& [index, row] : std::exchange(m_rows, {}))
        m_spare.append(row);
    for (QWidget* row : std::exchange(m_spare, {})) {
        row->hide();
        // Deferred, so that a row whose own event led here outlives its handler.
        row->deleteLater();
    }
    m_rowHeight = height;
    m_padding = padding;
    updateGeometry();
    fitScroller();
}

void RecyclingList::reveal(int index)
{
    const double atStart = double(index) * pitch();
    // The lowest position that shows the row's end with its padding. With a pitch of 48, a lead of
    // 8 and a view of 200, row 10 gives 344 to 480, and a position of 400 stays. The minimum keeps
    // the bounds in order when the view is shorter than a row.
    const double atEnd = std::min(atStart, atStart + pitch() + 2 * lead() - viewLength());
    m_scroller->setPosition(std::clamp(m_scroller->position(), atEnd, atStart));
}

void RecyclingList::resizeEvent(QResizeEvent*)
{
    // Read before fitScroller changes the interval. A strip 360 wide has tiles of 320, so position
    // 640 is tile 2; at a width of 720 the tiles are 680 and tile 2 lies at 1360.
    const int tile = m_scroller->snapInterval > 0 ? qRound(m_scroller->position() / m_scroller->snapInterval) : -1;
    m_overlay->resize(size());
    fitScroller();
    if (tile >= 0)
        reveal(tile);
}

void RecyclingList::showEvent(QShowEvent*)
{
    // The rows must be in place first, because scrollToIndex looks in m_rows to see whether the
    // index is in view.
    placeRows();
    scrollToIndex(m_pendingIndex);
}

int RecyclingList::pitch() const
{
    return isStrip() ? std::max(width() - 2 * STRIP_PEEK, 1) : m_rowHeight;
}

int RecyclingList::lead() const
{
    return isStrip() ? STRIP_PEEK : m_padding;
}

std::pair<int, int> RecyclingList::rangeInView() const
{
    const int start = scrolled() - lead();
    // The end is rounded up to take in a row that shows in part. With a pitch of 48, a start of 92
    // and a view of 200, the range is 1 to 7, so rows 1 to 6 are placed.
    return {std::max(start, 0) / pitch(), std::min((start + viewLength() + pitch() - 1) / pitch(), m_count)};
}

void RecyclingList::fitScroller()
{
    m_scroller->snapInterval = isStrip() ? pitch() : 0;
    m_scroller->setMaximum(double(m_count) * pitch() + 2 * lead() - viewLength());
    placeRows();
}

void RecyclingList::placeRows()
{
    // An invisible list has an empty range, which puts all its rows aside.
    const auto [first, end] = isVisible() ? rangeInView() : std::pair(0, 0);
    for (auto entry = m_rows.begin(); entry != m_rows.end();) {
        if (entry->first >= first && entry->first < end) {
            ++entry;
            continue;
        }
        entry->second->hide();
        bindRow(*entry->second, -1);
        m_spare.append(entry->second);
        entry = m_rows.erase(entry);
    }
    for (int index = first; index < end; ++index) {
        // Looking up a missing index inserts a null, which marks the row as one to be fetched and
        // bound. Rows already in place keep their contents and are just moved.
        QWidget*& row = m_rows[index];
        if (!row) {
            row = takeSpareRow();
            bindRow(*row, index);
        }
        row->setGeometry(rowRect(index));
        row->show();
    }
    update();
}

QWidget* RecyclingList::takeSpareRow()
{
    if (!m_spare.isEmpty())
        return m_spare.takeLast();
    QWidget* row = createRow();
    row->setParent(this);
    // New children go on top of their siblings, so the row is put below the overlay, which has to
    // paint over it.
    row->stackUnder(m_overlay);
    return row;
}

} // namespace tarvello
