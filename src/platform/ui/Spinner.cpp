/*
 * Draws a wheel of labels and derives the selection from the scroll position, where choice i is in
 * the middle at i * ROW. Taps, keys and typed letters all call setSelectedIndex, which just moves
 * the scroller. followScroller then works out the middle choice and reports a change, so
 * m_selected is written in that one place.
 */
#include "platform/ui/Spinner.h"

#include "platform/ui/KineticScroller.h"
#include "platform/ui/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvello {
namespace {

using namespace std::chrono_literals;

constexpr int ROW = Metrics::TOUCH_TARGET;
constexpr auto TYPING_PAUSE = 1500ms;

} // namespace

Spinner::Spinner(int count, std::function<QString(int)> labelAt, int selectedIndex, QWidget* parent)
    : Component(parent)
    , m_scroller(new KineticScroller(this, Qt::Vertical))
    , m_labelAt(std::move(labelAt))
{
    setFocusPolicy(Qt::StrongFocus);
    m_scroller->snapInterval = ROW;
    m_scroller->addEventListener(KineticScroller::SCROLLED, this, &Spinner::followScroller);
    setCount(count);
    setSelectedIndex(selectedIndex);
}

void Spinner::setCount(int count)
{
    m_count = count;
    // The last choice must be able to reach the middle, so the range is one row less than the
    // count.
    m_scroller->setMaximum((count - 1.0) * ROW);
    // The selection can change with the count even if the position does not, for instance from -1
    // to 0 when the first choices arrive.
    followScroller();
}

void Spinner::setSelectedIndex(int index)
{
    m_scroller->setPosition(double(index) * ROW);
}

QString Spinner::selectedLabel() const
{
    return m_selected < 0 ? QString() : m_labelAt(m_selected);
}

QSize Spinner::sizeHint() const
{
    // An odd number of rows leaves one exactly in the middle: one or two choices give 3 rows,
    // three or more give 5.
    return {ROW, std::clamp(2 * m_count - 1, 3, 5) * ROW};
}

QSize Spinner::minimumSizeHint() const
{
    return {ROW, 2 * ROW};
}

void Spinner::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    const QRect band(0, (height() - ROW) / 2, width(), ROW);
    QPainter painter(this);
    drawPanel(painter, band, theme.selection, hasFocus() ? theme.accent : Qt::transparent, Metrics::STEP);

    // Labels are requested for the rows between the top and bottom edges alone, however large the
    // count.
    for (int index = std::max(indexAt(0), 0); index <= std::min(indexAt(height()), m_count - 1); ++index) {
        const QRect row =
            band.translated(0, qRound(double(index) * ROW - m_scroller->position())).adjusted(4, 0, -4, 0);
        const bool selected = index == m_selected;
        drawLine(painter, row, m_labelAt(index), selected ? TextStyle::Title : TextStyle::Body,
                 selected ? theme.text : theme.secondText, Qt::AlignHCenter);
    }
}

void Spinner::mousePressEvent(QMouseEvent*)
{
    // Stays set from the first press on. Until then a release is ignored, such as the one that
    // ends a double click begun on another widget.
    m_everPressed = true;
}

void Spinner::mouseDoubleClickEvent(QMouseEvent*)
{
    // Not a first press: the second half of the double tap that opened a picker must not turn its wheel.
}

void Spinner::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_everPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        setSelectedIndex(indexAt(event->position().y()));
}

void Spinner::keyPressEvent(QKeyEvent* event)
{
    const QHash<int, int> targets{
        {Qt::Key_Up, m_selected - 1},
        {Qt::Key_Down, m_selected + 1},
        {Qt::Key_PageUp, m_selected - 10},
        {Qt::Key_PageDown, m_selected + 10},
        {Qt::Key_Home, 0},
        {Qt::Key_End, m_count - 1},
    };
    if (targets.contains(event->key()))
        setSelectedIndex(targets[event->key()]);
    else if (!event->text().isEmpty() && event->text().front().isPrint())
        findTyped(event->text());
    else
        event->ignore();
}

void Spinner::followScroller()
{
    update();
    // The lower bound is applied first, so that a count of 0 ends at -1. std::clamp could not be
    // used, as its bounds would be out of order.
    const int selected = std::min(std::max(indexAt(height() / 2.0), 0), m_count - 1);
    // The new value is stored before the event goes out, so a listener that asks for the selection
    // gets the new one.
    if (std::exchange(m_selected, selected) != selected)
        dispatchEvent(Event(CHANGE));
}

int Spinner::indexAt(double y) const
{
    // Adding a half before rounding down makes each row reach half a ROW to either side of its
    // centre. At position 2 * ROW, a tap one ROW below the middle gives 3.5, hence choice 3.
    return qFloor((m_scroller->position() + y - height() / 2.0) / ROW + 0.5);
}

void Spinner::findTyped(const QString& letters)
{
    const Instant now = Clock::now();
    // The pause is counted from the latest letter. "1" and "2" typed quickly look for "12"; after
    // more than 1.5 seconds "2" starts afresh.
    if (now - std::exchange(m_typedAt, now) > TYPING_PAUSE)
        m_typed.clear();
    m_typed += letters;

    for (int index = 0; index < m_count; ++index) {
        const QString label = m_labelAt(index);
        const bool afterPoint = !label.isEmpty() && label.front().isPunct();
        // The flag counts as 0 or 1 characters to skip, so typing "05" finds the label ":05". The
        // first match wins.
        if (label.mid(afterPoint).startsWith(m_typed, Qt::CaseInsensitive))
            return setSelectedIndex(index);
    }
}

} // namespace tarvello
