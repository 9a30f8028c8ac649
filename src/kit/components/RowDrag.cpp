/*
 * Carries a record by the handle of its row to a place in the same list or another. A press notes
 * the record, the start of the gesture makes it the dragged item with a label and a timer, and
 * moves and timer ticks both run follow(). That works out the landing and stores it in the RowDrag
 * of the list under the pointer, which paints it. Release and cancel go through finish(), which
 * clears the drag's state before drop() and the last event reach any listener. A drag is running
 * exactly while m_item is set.
 */
#include "kit/components/RowDrag.h"

#include "kit/components/MyList.h"
#include "kit/events/ScrollingEvent.h"
#include "kit/renderer/ItemRenderer.h"
#include "platform/events/Callbacks.h"
#include "platform/ui/PaintLayer.h"

#include <QGuiApplication>
#include <QPainterPath>

namespace tarvello {
namespace {

using namespace Metrics;
using namespace std::chrono_literals;

constexpr auto SCROLL_TICK = 16ms;
constexpr double SCROLL_STEP = 12; ///< Pixels a tick, at the very end of a list.
constexpr int OVERSHOOT = 32;      ///< A row let go this near its own list still lands at that end.
constexpr int MAX_LABEL_WIDTH = 280;
constexpr int LABEL_HEIGHT = 40;
constexpr int LABEL_LIFT = 76; ///< Keeps the label clear of the finger and of the row under it.

} // namespace

RowDrag::RowDrag(MyList& list)
    : Gesture(&list)
    , m_list(list)
{
    m_scrollTimer.setInterval(SCROLL_TICK);
    connect(&m_scrollTimer, &QTimer::timeout, this, [this] { guarded([this] { scrollAtEdge(); }); });
}

RowDrag::~RowDrag()
{
    // The marked list may be another one, which would go on showing the indicator.
    leaveList();
    if (m_label)
        m_label->deleteLater();
}

void RowDrag::paintDropIndicator(QPainter& painter) const
{
    if (m_indicator.index < 0)
        return;
    QColor accent = Theme::current().accent;
    if (!m_indicator.onto) {
        // Keeps the whole 4-pixel line inside the list: a row top at 0 gives y = 2.
        const int y = std::clamp(m_list.rowRect(m_indicator.index).top(), 2, m_list.height() - 2);
        painter.setPen(QPen(accent, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(STEP, y, m_list.width() - STEP, y);
    } else if (const ItemRenderer* row = m_list.rowAt(m_indicator.index - 1)) {
        painter.setPen(QPen(accent, 3));
        accent.setAlphaF(0.18F);
        painter.setBrush(accent);
        painter.drawRoundedRect(QRectF(row->face().translated(row->pos())).adjusted(1.5, 1.5, -1.5, -1.5), STEP, STEP);
    }
}

bool RowDrag::pressed(const Stroke& stroke)
{
    m_pressed = true;
    const QPoint point = inArea(stroke.start);
    const ItemRenderer* row = m_list.rowAt(m_list.indexAt(point));

    // An open menu covers the handle.
    if (row && m_list.childAt(point) == row && row->dragRegion().contains(point - row->pos()))
        m_grabbed = row->data();
    return false;
}

Gesture::Interest RowDrag::interestIn(const Stroke&) const
{
    return m_grabbed ? Keen : None;
}

void RowDrag::began(const Stroke&)
{
    // pressEnded() clears m_grabbed, so the drag holds a reference of its own.
    m_item = m_grabbed;
    ScrollingEvent::announce();
    showLabel();
    m_scrollTimer.start();
    m_list.redrawRows();
    m_list.dispatchEvent(DragEvent(DragEvent::DRAG_START, m_item));
}

void RowDrag::moved(const Stroke& stroke)
{
    // Kept in window coordinates, as it is tested against other lists and places the label in the
    // window.
    m_pointer = stroke.position.toPoint();
    follow();
}

void RowDrag::released(const Stroke& stroke)
{
    m_pointer = stroke.position.toPoint();
    // Worked out again, not taken from the last indicator. Without a target the landing keeps
    // index -1, which is reported as not dropped.
    MyList* target = isStillDraggable() ? listUnderPointer() : nullptr;
    finish(target, target ? landingIn(*target) : Landing());
}

void RowDrag::cancelled()
{
    finish(nullptr, {});
}

void RowDrag::pressEnded()
{
    m_pressed = false;
    m_grabbed = nullptr;
    m_list.redrawRows();
}

// The list and its data can change during a drag. Once this is false, follow() cancels and
// released() drops nowhere.
bool RowDrag::isStillDraggable() const
{
    return m_item && !m_item->isDestroyed() && m_list.dragEnabled() && m_list.isVisible()
           && m_list.dataProvider()->contains(m_item);
}

MyList* RowDrag::listUnderPointer() const
{
    // Climbs from the innermost widget to the nearest list. A disabled list ends the search, so a
    // list around it is not offered instead.
    for (QWidget* widget = m_list.window()->childAt(m_pointer); widget; widget = widget->parentWidget()) {
        if (auto* list = dynamic_cast<MyList*>(widget))
            return list->isEnabled() ? list : nullptr;
    }
    return m_list.rect().adjusted(0, -OVERSHOOT, 0, OVERSHOOT).contains(inArea(m_pointer)) ? &m_list : nullptr;
}

// A strip takes nothing between its rows, though a row of it may still take the item through its
// own handler.
bool RowDrag::takesItem(const MyList& list) const
{
    return !list.isStrip() && (&list == &m_list ? list.dropEnabled : list.takesFromOtherLists(m_item));
}

RowDrag::Landing RowDrag::landingIn(MyList& list) const
{
    list.validateNow();
    const QPoint point = list.mapFrom(list.window(), m_pointer);
    const int index = list.indexAt(point);
    const Ref<BaseVO> record = list.recordAt(index);
    const RowKind& kind = list.rowKind();
    // The row's handler is asked before takesItem(), so it works even in a list that takes no
    // items itself. It is not used within the item's own list.
    if (record && &list != &m_list && kind.dropHandler && (!kind.acceptsDrop || kind.acceptsDrop(record, m_item)))
        return {index + 1, record, true};
    if (!takesItem(list))
        return {};

    // A row cannot be tied to, or grouped with, itself.
    const ItemRenderer* row = list.rowAt(index);
    if (record && row && row->dropRegion().contains(point - row->pos()))
        return record == m_item ? Landing() : Landing{index + 1, record};

    const QRect first = list.rowRect(0);
    // Finds the nearest gap, taking the height of row 0 for every row. With row 0 at -100, a
    // height of 40 and the pointer at 70, the distance is 170 and (170 + 20) / 40 gives 4, the gap
    // above row 4. Clamping the pointer first makes an overshoot land at the visible end.
    const int distance = std::clamp(point.y(), 0, list.height()) - first.top();
    return {std::clamp((distance + first.height() / 2) / first.height(), 0, list.rowCount())};
}

void RowDrag::follow()
{
    if (!isStillDraggable())
        return cancelled();

    const QRect window = m_list.window()->rect();
    const int left = std::min(m_pointer.x() - m_label->width() / 2, window.width() - m_label->width() - STEP);
    m_label->move(std::max(left, STEP), std::max(m_pointer.y() - LABEL_LIFT, 0));

    if (MyList* list = listUnderPointer(); list != m_over) {
        leaveList();
        m_over = list;
    }
    if (m_over) {
        // Written into the other list's RowDrag, since each list paints its own indicator.
        m_over->m_drag->m_indicator = landingIn(*m_over);
        m_over->update();
    }
}

void RowDrag::leaveList()
{
    const QPointer<MyList> list = std::exchange(m_over, nullptr);
    if (!list)
        return;
    list->m_drag->m_indicator = {};
    list->update();
    // Edge scrolling stops anywhere, so a snapping list is sent to its nearest stop: position 260
    // at an interval of 100 glides to 300.
    if (KineticScroller& scroller = list->scroller(); scroller.snapInterval > 0)
        scroller.glideTo(qRound(scroller.position() / scroller.snapInterval) * scroller.snapInterval);
}

void RowDrag::scrollAtEdge()
{
    if (m_over && (takesItem(*m_over) || (m_over != &m_list && m_over->rowKind().dropHandler))) {
        const QPoint point = m_over->mapFrom(m_over->window(), m_pointer);
        const double at = m_over->isStrip() ? point.x() : point.y();
        const double length = m_over->isStrip() ? m_over->width() : m_over->height();
        // The scrolling zone is a quarter of the list, up to TOUCH_TARGET. The lower bound of 1
        // keeps the division below from dividing by zero.
        const double edge = std::clamp(length / 4, 1.0, double(TOUCH_TARGET));
        // Runs from 0 in the middle to -1 or 1 at the ends, and beyond that past them. With an
        // edge of 40, a pointer at 10 gives (10 - 40) / 40 = -0.75, so 9 pixels back a tick.
        const double depth = (at - std::clamp(at, edge, std::max(edge, length - edge))) / edge;
        if (depth != 0)
            m_over->scroller().setPosition(m_over->scroller().position() + depth * SCROLL_STEP);
    }
    // Needed even when the finger rests, because the rows move under it.
    follow();
}

void RowDrag::showLabel()
{
    const QString text = m_list.rowKind().labelFunction(m_item);
    const QRect area(0, 0, std::min(textWidth(text, TextStyle::Action) + 2 * MARGIN, MAX_LABEL_WIDTH), LABEL_HEIGHT);
    m_label = new PaintLayer(m_list.window(), [text, area](QPainter& painter) {
        QPainterPath shape;
        shape.addRoundedRect(area, LABEL_HEIGHT / 2.0, LABEL_HEIGHT / 2.0);
        painter.fillPath(shape, Theme::current().accent);
        drawLine(painter, area.adjusted(MARGIN, 0, -MARGIN, 0), text, TextStyle::Action, Theme::current().onAccent);
    });
    m_label->resize(area.size());
    m_label->show();
}

void RowDrag::finish(MyList* target, const Landing& landing)
{
    // follow() may have cancelled the drag while the finger was still down; the release that comes
    // later then does nothing.
    if (!m_item)
        return;
    DragEvent complete(DragEvent::DRAG_COMPLETE, std::exchange(m_item, nullptr));
    complete.dropped = landing.index >= 0;
    m_scrollTimer.stop();
    delete m_label;
    leaveList();
    m_list.redrawRows();

    // From here on a listener may delete either list, and this gesture with it.
    const QPointer<MyList> source(&m_list);
    if (complete.dropped)
        guarded([&] { drop(source, target, complete.item, landing); });
    if (source)
        source->dispatchEvent(complete);
}

// Static, because a listener may delete the RowDrag while this runs. The lists come as QPointers
// that turn null.
void RowDrag::drop(const QPointer<MyList>& source, const QPointer<MyList>& target, const Ref<BaseVO>& item,
                   const Landing& landing)
{
    if (landing.rowTakesIt) {
        // The handler may delete the target, so its RowKind is held here and the rows are redrawn
        // beforehand.
        const Ref<const RowKind> kind = target->m_kind;
        target->redrawRows();
        return kind->dropHandler(landing.onto, item);
    }

    const Ref<RecordView> from = source->dataProvider();
    const Ref<RecordView> to = target->dataProvider();
    const Ref<BaseVO> next = to->getItemAt(landing.index);

    DragEvent event(DragEvent::DRAG_DROP, item);
    event.dropIndex = landing.index;
    event.relatedObject = landing.onto;
    event.altKey = landing.onto || QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    if (!target->dispatchEvent(event) || !target || !target->dragMoveEnabled)
        return;

    // The place is found by the record after it, which stays right whatever the listeners and the removal shift.
    target->setSelectedItem(nullptr);
    // In A B C D, dropping A at index 3 makes D the next record. Removing A moves D to 2, and A
    // goes in there: B C A D. If the next record has gone, the item is appended; if it is the item
    // itself, nothing moves.
    if (next != item && from->removeItem(item))
        to->addItemAt(item, to->contains(next) ? to->getItemIndex(next) : to->length());
    if (target && to->contains(item)) {
        target->validateNow();
        target->reveal(to->getItemIndex(item));
    }
}

} // namespace tarvello
