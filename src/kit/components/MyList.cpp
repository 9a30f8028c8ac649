/*
 * Keeps a snapshot of a record view's rows on show and turns touches on them into selection and
 * events. Setters and collection changes only invalidate; commitProperties() later copies the
 * provider's items into m_items, from which rows are bound and touches are resolved. The provider
 * may therefore be ahead of what the user sees, and a release checks it again before it sends
 * anything. A press is remembered in m_press until its release, which decides whether it was a
 * tap.
 */
#include "kit/components/MyList.h"

#include "kit/components/RowDrag.h"
#include "kit/events/ScrollingEvent.h"
#include "kit/renderer/StatusIconItemRenderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tarvello {
namespace {

using namespace Metrics;

constexpr int HINT_HEIGHT = 2 * LIST_ROW;
constexpr int TAP_REACH = TOUCH_TARGET / 2;

} // namespace

MyList::MyList(RowKind kind, QWidget* parent)
    : RecyclingList(parent)
    , m_drag(new RowDrag(*this))
{
    // Taking the focus on a press makes a text being edited commit before the selection changes.
    setFocusPolicy(Qt::ClickFocus);
    // m_provider is null until this call, and the commit step reads it without a test.
    setDataProvider(m_view);
    setRowKind(std::move(kind));
    setPullToRefresh(true);

    scroller().addEventListener(KineticScroller::TOUCH_INTERACTION_START, this, [] { ScrollingEvent::announce(); });
    // The refresh is asked for at the release, so a user who pulls too far can still push the list
    // back first.
    scroller().addEventListener(KineticScroller::RELEASED, this, [this] {
        if (isPulledFarEnough())
            dispatchEvent(MyListEvent());
    });
}

MyList::~MyList()
{
    // A drag under way tidies up in the list, which must still be whole.
    delete m_drag;
}

void MyList::setRowKind(RowKind kind)
{
    m_kind = std::make_shared<const RowKind>(std::move(kind));
    rebuildRows();
}

void MyList::setData(Ref<RecordList> source)
{
    // No source becomes an empty list, so the view has one to work on. While another provider is
    // set, the rows on show stay that provider's.
    m_view->setList(source ? std::move(source) : std::make_shared<RecordList>());
    invalidateProperties();
}

void MyList::setDataProvider(const Ref<RecordView>& provider)
{
    // Without this, changes of the former provider would go on invalidating the list, and setting
    // the same provider twice would register the listener twice.
    if (m_provider)
        m_provider->removeEventListeners(this);
    m_provider = provider ? provider : m_view;
    m_provider->addEventListener(RecordView::Change::COLLECTION_CHANGE, this, &MyList::invalidateProperties);
    invalidateProperties();
}

void MyList::setSelectedItem(Ref<BaseVO> item)
{
    m_selected = std::move(item);
    invalidateProperties();
}

void MyList::setEmptyHint(const QString& hint)
{
    m_emptyHint = hint;
    update();
}

void MyList::setBorderVisible(bool visible)
{
    m_borderVisible = visible;
    update();
}

void MyList::setStrip(bool strip)
{
    if (strip == isStrip())
        return;
    // The base must switch first, because the calls below ask isStrip(). Passing m_pullToRefresh
    // back in works out `pullable` again: a strip cannot be pulled, but the wish is kept for when
    // it is a list again.
    RecyclingList::setStrip(strip);
    setPullToRefresh(m_pullToRefresh);
    rebuildRows();
    scrollToIndex(selectedIndex());
}

void MyList::setPullToRefresh(bool enabled)
{
    m_pullToRefresh = enabled;
    scroller().pullable = enabled && !isStrip();
}

void MyList::setDragEnabled(bool enabled)
{
    if (std::exchange(m_dragEnabled, enabled) != enabled)
        invalidateProperties();
}

void MyList::commitProperties()
{
    // A list out of sight, as on a page behind another, neither reads nor sorts its rows until it is shown.
    if (!isVisible()) {
        // showEvent() looks at this flag and makes up for the step.
        m_behind = true;
        return;
    }
    const QList<Ref<BaseVO>> before = std::exchange(m_items, m_provider->items());
    // Lets go of a record that has left the rows, so that it does not come back selected if a
    // later filter shows it again.
    m_selected = selectedItem();

    // A reload keeps the user's place; other records altogether start at the top.
    const auto [first, end] = rangeInView();
    // The range is read before setRowCount(), since its indexes belong to the old rows. One record
    // in view that is still among the new ones is enough to keep the position.
    const bool unrelated = first < end && scroller().position() > 0
                           && std::none_of(before.begin() + first, before.begin() + end,
                                           [this](const Ref<BaseVO>& item) { return m_items.contains(item); });
    setRowCount(int(m_items.size()));
    if (unrelated)
        scroller().setPosition(0);
}

QWidget* MyList::createRow()
{
    return m_kind->itemRenderer ? m_kind->itemRenderer() : new StatusIconItemRenderer(m_kind);
}

void MyList::bindRow(QWidget& row, int index)
{
    const Ref<BaseVO> item = m_items.value(index);
    row.setAccessibleName(m_kind->labelFunction(item));
    // An index beyond the snapshot gives no record. The tests for `item` keep such a row from
    // matching an empty selection or drag, as null equals null.
    static_cast<ItemRenderer&>(row).present(item,
                                            {.selected = item && item == m_selected,
                                             .down = item && m_press && item == m_press->item && m_drag->isPressed(),
                                             .dragged = item && item == m_drag->item(),
                                             .dragEnabled = m_dragEnabled,
                                             .card = showsCards(),
                                             .tile = isStrip()});
}

void MyList::paintOver(QPainter& painter)
{
    if (isFramed()) {
        // The rows are square, so the page is painted back over their corners.
        QPainterPath card;
        card.addRoundedRect(QRectF(surface()).adjusted(0.5, 0.5, -0.5, -0.5), RADIUS, RADIUS);
        // A path fills by the odd-even rule, so the rectangle around the rounded card leaves just
        // the four corners to paint.
        QPainterPath corners = card;
        corners.addRect(surface());
        painter.fillPath(corners, Theme::current().page);
        painter.strokePath(card, Theme::current().divider);
    }
    RecyclingList::paintOver(painter);
    m_drag->paintDropIndicator(painter);
}

void MyList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(surface(), Theme::current().card);
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    if (rowCount() == 0)
        drawEmptyHint(painter);
    if (scroller().pullable && scroller().isDragging() && scroller().position() < 0)
        drawPullIndicator(painter);
}

void MyList::showEvent(QShowEvent* event)
{
    // Before the first paint, which would show the rows as they were.
    if (std::exchange(m_behind, false)) {
        // Invalidating alone would leave the work to the next commit step; validateNow() does it
        // here.
        invalidateProperties();
        validateNow();
    }
    RecyclingList::showEvent(event);
}

void MyList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        invalidateProperties();
    RecyclingList::changeEvent(event);
}

void MyList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();

    // Two quick taps on different records, as when the first made the rows move, are two single taps.
    const Ref<BaseVO> item = recordAt(indexAt(event->pos()));
    // Taking the last tap out here means that a press which does not end as a tap cannot be the
    // first half of a double tap.
    const bool sameItem = std::exchange(m_lastTapped, nullptr) == item;
    m_press = Press{item, event->pos(), event->type() == QEvent::MouseButtonDblClick && doubleClickEnabled && sameItem};
    invalidateProperties();
}

void MyList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    // Cleared ahead of every return below, so that no press outlives its release and the row loses
    // its pressed look.
    const std::optional<Press> press = std::exchange(m_press, std::nullopt);
    invalidateProperties();
    if (!press || (event->pos() - press->point).manhattanLength() > TAP_REACH
        || press->item != recordAt(indexAt(event->pos())))
        return;

    ScrollingEvent::announce();
    // The record may have left the provider since the last commit step although its row is still
    // on show; then the tap is dropped.
    const int index = press->item ? m_provider->getItemIndex(press->item) : -1;
    if (press->item && index < 0)
        return;
    // Selected before the event goes out, so that its listeners already find the record in
    // selectedItem().
    if (press->item)
        setSelectedItem(press->item);
    m_lastTapped = press->item;
    // A single tap beside the rows sends nothing, but a double tap there sends DOUBLE_CLICK with
    // no record and the index -1.
    if (press->isSecond || press->item)
        dispatchEvent(RowEvent(press->isSecond ? RowEvent::DOUBLE_CLICK : RowEvent::CLICK, press->item, index));
}

ItemRenderer* MyList::rowAt(int index) const
{
    return static_cast<ItemRenderer*>(rowWidget(index));
}

Ref<BaseVO> MyList::recordAt(int index) const
{
    const Ref<BaseVO> item = m_items.value(index);
    // A destroyed record counts as none, so a tap on its row is handled like one beside the rows.
    return item && !item->isDestroyed() ? item : nullptr;
}

bool MyList::isPulledFarEnough() const
{
    // The position is negative while the list is pulled down: at -90 it is not yet far enough, at
    // -91 it is.
    return scroller().pullable && scroller().position() < -PULL_DISTANCE;
}

QRect MyList::surface() const
{
    if (!isFramed())
        return rect();
    // The top of the row after the last is where the rows end. An empty list adds room for its
    // hint, and cards add a closing gap.
    const int end = rowRect(rowCount()).top()
                    + (rowCount() == 0 ? HINT_HEIGHT
                       : showsCards()  ? ItemRenderer::CARD_GAP
                                       : 0);
    // Rows that need scrolling fill the whole height; fewer rows end the card below the last one.
    return {0, 0, width(), scroller().maximum() > 0 ? height() : std::min(end, height())};
}

void MyList::rebuildRows()
{
    const int gap = showsCards() ? ItemRenderer::CARD_GAP : 0;
    // The height includes a gap above and below the card: a kind 60 high with a gap of 8 would
    // take 76.
    setRowMetrics(m_kind->height + 2 * gap, gap);
}

void MyList::drawEmptyHint(QPainter& painter) const
{
    const QRect area(0, isStrip() ? 0 : rowRect(0).top(), width(), std::min(HINT_HEIGHT, height()));
    painter.setFont(fontFor(TextStyle::Body));
    painter.setPen(Theme::current().secondText);
    painter.drawText(area.adjusted(2 * MARGIN, 0, -2 * MARGIN, 0), Qt::AlignCenter | Qt::TextWordWrap, m_emptyHint);
}

void MyList::drawPullIndicator(QPainter& painter) const
{
    const bool armed = isPulledFarEnough();
    const QString text = armed ? "Release to refresh" : "Pull to refresh";
    const QColor color = armed ? Theme::current().accent : Theme::current().secondText;
    const int left = (width() - ICON - STEP - textWidth(text, TextStyle::Action)) / 2;
    // Placed directly above the first row, so the indicator comes into view with the pull.
    const int top = rowRect(0).top() - HEADER;
    drawIcon(painter, {left, top, ICON, HEADER}, armed ? "refresh" : "arrow_downward", color);
    drawLine(painter, {left + ICON + STEP, top, width() - left - ICON - STEP, HEADER}, text, TextStyle::Action, color);
}

} // namespace tarvello
