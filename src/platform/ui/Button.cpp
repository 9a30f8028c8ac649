/*
 * Draws a button and works out its size from its kind, caption and icon. The kind decides the
 * colours and whether a caption shows, and the sizing and the painting share the same helpers, so
 * the room asked for matches what is drawn. Setters store the value, then ask for a new layout and
 * a repaint.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Theme.h"

#include <QPainter>

namespace tarvello {
namespace {

using namespace Metrics;

struct Colors
{
    QColor face;
    QColor ink;
};

// Read at each paint, so a change of theme needs only a repaint. `Plain` and `PlainIcon` take the
// default: accent ink on no face.
Colors colorsOf(Button::Kind kind)
{
    const Theme& theme = Theme::current();
    switch (kind) {
    case Button::Kind::Filled:
        return {theme.accent, theme.onAccent};
    case Button::Kind::Danger:
        return {theme.danger, theme.onDanger};
    case Button::Kind::HeaderFilled:
        return {theme.onHeader, theme.header};
    case Button::Kind::HeaderIcon:
    case Button::Kind::HeaderText:
        return {Qt::transparent, theme.onHeader};
    default:
        return {Qt::transparent, theme.accent};
    }
}

} // namespace

Button::Button(Kind kind, const QString& label, const QString& icon, QWidget* parent)
    : Pressable(parent)
    , m_kind(kind)
    , m_icon(icon)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setLabel(label);
}

void Button::setLabel(const QString& label)
{
    m_label = label;
    setAccessibleName(label);
    // Qt shows a tool tip that looks like HTML as rich text, so the label is escaped to appear as
    // written.
    setToolTip(showsCaption() ? QString() : label.toHtmlEscaped());
    updateGeometry();
    update();
}

void Button::setIcon(const QString& name)
{
    m_icon = name;
    updateGeometry();
    update();
}

void Button::setKind(Kind kind)
{
    m_kind = kind;
    // Whether the label belongs in the tool tip depends on the kind, so it is set again; this also
    // updates the layout and repaints.
    setLabel(m_label);
}

QSize Button::sizeHint() const
{
    const int width = showsCaption() ? iconSpace() + captionWidth() + 2 * MARGIN : 0;
    return {std::max(width, TOUCH_TARGET), TOUCH_TARGET};
}

QSize Button::minimumSizeHint() const
{
    return {TOUCH_TARGET, TOUCH_TARGET};
}

void Button::paintEvent(QPaintEvent*)
{
    const auto [face, ink] = colorsOf(m_kind);
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.4);

    // The face keeps clear of the header's edges, while the whole button takes touches.
    const int inset = m_kind == Kind::HeaderFilled ? STEP / 2 : 0;
    const QRect shape = rect().adjusted(0, inset, -inset, -inset);
    drawPanel(painter, shape, face, Qt::transparent, STEP);
    drawFeedback(painter, shape, ink, STEP);

    if (!showsCaption())
        return drawIcon(painter, rect(), m_icon, ink);

    // Icon and caption are centred as one block: 120 wide in a shape of 200, it starts at 40. When
    // space is short the block is cut to leave half a STEP on each side, and the caption takes the
    // loss.
    const int content = std::min(iconSpace() + captionWidth(), shape.width() - STEP);
    const int left = (shape.width() - content) / 2;
    if (!m_icon.isEmpty())
        drawIcon(painter, {left, 0, ICON, height()}, m_icon, ink);
    drawLine(painter, {left + iconSpace(), 0, content - iconSpace(), height()}, m_label, TextStyle::Action, ink);
}

bool Button::showsCaption() const
{
    return m_kind != Kind::PlainIcon && m_kind != Kind::HeaderIcon;
}

int Button::iconSpace() const
{
    return m_icon.isEmpty() ? 0 : ICON + STEP;
}

int Button::captionWidth() const
{
    return textWidth(m_label, TextStyle::Action);
}

} // namespace tarvello
