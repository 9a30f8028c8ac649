/*
 * Keeps an on/off state for a control that is tapped, and paints it as a sliding switch or as a
 * labelled check box. A tap reaches `clicked`, which flips the state through `setSelected` and
 * only then sends `CHANGE`, so a listener already reads the new value. Both paint handlers take
 * state and colours afresh, so a change of either needs no more than a repaint.
 */
#include "platform/ui/ToggleButton.h"

#include "platform/ui/Theme.h"

#include <QPainter>

namespace tarvello {

using namespace Metrics;

ToggleButton::ToggleButton(QWidget* parent)
    : Pressable(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleButton::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void ToggleButton::clicked()
{
    setSelected(!m_selected);
    dispatchEvent(Event(CHANGE));
}

QSize ToggleSwitch::sizeHint() const
{
    // The track is 48 wide and starts at 8, so 48 + 2 * 8 = 64 leaves the same gap at both ends.
    return {TOUCH_TARGET + 2 * STEP, TOUCH_TARGET};
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    constexpr double HALF = 14;
    const Theme& theme = Theme::current();
    const QRectF track(STEP, height() / 2.0 - HALF, TOUCH_TARGET, 2 * HALF);
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    drawFeedback(painter, rect(), theme.accent, STEP);
    drawPanel(painter, track, selected() ? theme.accent : theme.field, selected() ? theme.accent : theme.secondText,
              HALF);

    // The knob's centre stays one end radius inside the track: at 8 + 14 = 22 when off and 56 - 14
    // = 42 when on.
    const double knob = selected() ? 10 : 8;
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected() ? theme.onAccent : theme.secondText);
    painter.drawEllipse({selected() ? track.right() - HALF : track.left() + HALF, track.center().y()}, knob, knob);
}

CheckBox::CheckBox(const QString& label, QWidget* parent)
    : ToggleButton(parent)
    , m_label(label)
{
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize CheckBox::sizeHint() const
{
    return minimumSizeHint() + QSize(m_label.isEmpty() ? 0 : textWidth(m_label, TextStyle::Body) + STEP, 0);
}

QSize CheckBox::minimumSizeHint() const
{
    // The box alone is the minimum, so a tight layout may squeeze the label, which `drawLine` then
    // elides.
    return {TOUCH_TARGET, TOUCH_TARGET};
}

void CheckBox::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    drawFeedback(painter, rect(), theme.accent, STEP);
    drawIcon(painter, {0, 0, TOUCH_TARGET, height()}, selected() ? "check_box" : "check_box_outline_blank",
             selected() ? theme.accent : theme.secondText);
    // The text starts at 48 - 4 = 44, while `sizeHint` reserves its width plus 8 from 48 on, so it
    // has 12 to spare.
    drawLine(painter, rect().adjusted(TOUCH_TARGET - STEP / 2, 0, 0, 0), m_label, TextStyle::Body, theme.text);
}

} // namespace tarvello
