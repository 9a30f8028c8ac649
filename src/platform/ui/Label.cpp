/*
 * Paints a text as one elided line or as wrapped lines; the height-for-width flag that
 * `setWordWrap` puts in the size policy decides which. `heightForWidth` and `paintEvent` both
 * break the text with `wrap`, so the height the label asks for is the height it fills.
 */
#include "platform/ui/Label.h"

#include <QPainter>
#include <QTextLayout>

namespace tarvello {
namespace {

/// Breaks the text of `layout` between words, and inside a word that is longer than a line. Answers the height.
int wrap(QTextLayout& layout, int width, Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // `QTextLayout` does not break at a newline character, only at a line separator.
    layout.setText(layout.text().replace('\n', QChar::LineSeparator));

    constexpr int LEADING = 3;
    // Starts one gap above the top, so that the first line lies at 0. Two lines of height 16 lie
    // at 0 and 19 and give a height of 35.
    qreal bottom = -LEADING;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, bottom + LEADING});
        bottom += LEADING + line.height();
    }
    layout.endLayout();
    return qCeil(std::max(bottom, 0.0));
}

} // namespace

Label::Label(const QString& text, TextStyle style, Ink ink, QWidget* parent)
    : Component(parent)
    , m_style(style)
    , m_ink(ink)
{
    setWordWrap(false);
    setText(text);
}

void Label::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void Label::setInk(Ink ink)
{
    m_ink = ink;
    update();
}

void Label::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void Label::setWordWrap(bool wraps)
{
    QSizePolicy policy(QSizePolicy::Preferred, wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
}

QSize Label::sizeHint() const
{
    // The minimum has no width for the text, so a layout may squeeze the label, whose line is then
    // elided.
    return minimumSizeHint() + QSize(textWidth(m_text, m_style), 0);
}

QSize Label::minimumSizeHint() const
{
    return QSize(0, QFontMetrics(fontFor(m_style)).height()).grownBy(contentsMargins());
}

int Label::heightForWidth(int width) const
{
    const QSize margins = QSize(0, 0).grownBy(contentsMargins());
    QTextLayout layout(m_text, fontFor(m_style));
    // Wraps in the width inside the margins, as painting does: 200 with 8 on either side leaves
    // 184.
    return wrap(layout, width - margins.width(), m_alignment) + margins.height();
}

void Label::paintEvent(QPaintEvent*)
{
    const QColor ink = Theme::current().*m_ink;
    const QRect area = contentsRect();
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    if (!hasHeightForWidth()) {
        return drawLine(painter, area, elidedText(m_text, m_style, area.width(), m_elision), m_style, ink, m_alignment);
    }

    QTextLayout layout(m_text, fontFor(m_style));
    const int spare = area.height() - wrap(layout, area.width(), m_alignment);
    painter.setPen(ink);
    // Centres the lines: 36 of text in a height of 60 starts 12 down. Text that is too tall starts
    // at the top and loses its end.
    layout.draw(&painter, area.topLeft() + QPoint(0, std::max(spare / 2, 0)));
}

} // namespace tarvello
