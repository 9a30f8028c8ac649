/*
 * Paints a form row by hand and decides what a tap on it does. The setters store a text or flag
 * and ask for a repaint; paintEvent() then shares the width between caption and value, or leaves
 * the value out while controls are on show. editsOnTap() governs both the tap and the chevron, so
 * a subclass that overrides it changes the two together.
 */
#include "kit/components/DataItem.h"

#include "platform/ui/Theme.h"

#include <QPainter>

namespace tarvello {
namespace {

using namespace Metrics;

constexpr int GAP = 10;

/// Kept free on every row, so that the values of a form line up.
constexpr int CHEVRON_SPACE = ICON + MARGIN;

} // namespace

DataItem::DataItem(const QString& label)
{
    setLabel(label);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(DATA_ROW);
}

void DataItem::setLabel(const QString& label)
{
    setAccessibleName(label);
    update();
}

void DataItem::setEditable(bool editable)
{
    m_editable = editable;
    setFocusPolicy(editsOnTap() ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void DataItem::setDivider(bool divider)
{
    m_divider = divider;
    update();
}

QSize DataItem::sizeHint() const
{
    return {MARGIN + textWidth(label(), TextStyle::Body) + GAP + textWidth(m_displayText, TextStyle::Body)
                + CHEVRON_SPACE,
            DATA_ROW};
}

void DataItem::doEdit()
{
    sendIfHeard(DataItemEvent::DATA_EDIT);
}

void DataItem::setDisplayText(const QString& text)
{
    m_displayText = text;
    setAccessibleDescription(text);
    update();
}

QBoxLayout* DataItem::contentGroup()
{
    // The layout is made at the first call, so a row without controls has none. The stretch in
    // front pushes the controls to the right edge.
    if (!layout())
        rowLayout(this, STEP, {MARGIN, 0, STEP, 0})->addStretch(1);
    return static_cast<QBoxLayout*>(layout());
}

void DataItem::sendIfHeard(const QString& type)
{
    if (hasEventListener(type))
        send(type);
}

void DataItem::clicked()
{
    Pressable::clicked();
    if (editsOnTap())
        doEdit();
}

void DataItem::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    if (m_divider)
        painter.fillRect(MARGIN, height() - 1, width() - 2 * MARGIN, 1, theme.divider);
    if (editsOnTap() || hasEventListener(CLICK))
        drawFeedback(painter, rect(), theme.accent, STEP);

    const auto drawCaption = [&](int across) {
        drawLine(painter, {MARGIN, 0, across, height()}, label(), TextStyle::Body, theme.secondText);
    };
    // controlsLeft() gives the full width when no control is on show, and only then is there room
    // for the display text.
    if (controlsLeft() < width())
        return drawCaption(controlsLeft() - MARGIN - GAP);

    // Each has half of the room, and what the other leaves of its half.
    const int room = width() - MARGIN - GAP - CHEVRON_SPACE;
    // With a room of 300, a caption of 200 and a value of 80, the caption may take max(150, 220)
    // and gets its 200, leaving 100. If both are 200 wide, each gets 150.
    const int caption = std::min(textWidth(label(), TextStyle::Body),
                                 std::max(room / 2, room - textWidth(m_displayText, TextStyle::Body)));
    drawCaption(caption);
    drawLine(painter, {MARGIN + caption + GAP, 0, room - caption, height()}, m_displayText, TextStyle::Body, theme.text,
             Qt::AlignRight);
    if (editsOnTap())
        drawIcon(painter, {width() - CHEVRON_SPACE, 0, CHEVRON_SPACE, height()}, "chevron_right", theme.secondText);
}

int DataItem::controlsLeft() const
{
    int left = width();
    // isHidden() tells only whether the control itself was hidden; isVisible() would also be false
    // while the row's window is not on show.
    for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isHidden())
            left = std::min(left, control->x());
    }
    return left;
}

} // namespace tarvello
