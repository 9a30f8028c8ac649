/*
 * Paints a row as a card in its status's colours and writes the status's name at the right.
 * coloredStatus decides between this look and the inherited one for background and ink alike,
 * while the name needs just a status, coloured or not. Fill and ink both go through veiled, so the
 * text is chosen against the colour that is really painted, also while the row is pressed or
 * selected.
 */
#include "kit/renderer/StatusIconItemRenderer.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvello {
namespace {

using namespace Metrics;

constexpr int FRAME = 2;
constexpr double MIN_CONTRAST = 4.5;

// Moves each channel seven tenths of the way to 255: 100 becomes 208, and 255 stays.
QColor brightened(const QColor& color)
{
    const auto part = [](int value) { return value + (255 - value) * 7 / 10; };
    return {part(color.red()), part(color.green()), part(color.blue())};
}

/// The theme's text colour where that can be read on `field`. One of black and white always can.
QColor inkOn(const QColor& field)
{
    // The first candidate with enough contrast wins, so the order is one of preference: the
    // current theme's text, that of a default theme, then white. Black is left for when all three
    // fail.
    for (const QColor& ink : {Theme::current().text, Theme().text, QColor(Qt::white)}) {
        if (contrastRatio(ink, field) >= MIN_CONTRAST)
            return ink;
    }
    return Qt::black;
}

} // namespace

QStringList StatusIconItemRenderer::texts() const
{
    QStringList texts = CheckBoxIconItemRenderer::texts();
    if (const auto shown = status())
        texts.append(shown->description());
    return texts;
}

IconItemRenderer::Ink StatusIconItemRenderer::ink() const
{
    const auto colored = coloredStatus();
    if (!colored)
        return CheckBoxIconItemRenderer::ink();
    const QColor ink = inkOn(veiled(colored->color()));
    return {ink, ink, ink};
}

void StatusIconItemRenderer::drawBackground(QPainter& painter) const
{
    const auto colored = coloredStatus();
    if (!colored)
        return CheckBoxIconItemRenderer::drawBackground(painter);

    QLinearGradient frame(face().topLeft(), face().bottomLeft());
    frame.setColorAt(0, veiled(brightened(colored->high_color())));
    // No stop follows, and a gradient carries its last colour on, so the lower half of the frame
    // has this one throughout.
    frame.setColorAt(0.5, veiled(colored->high_color()));
    painter.fillPath(shape(), frame);

    QPainterPath field;
    // The corner radius shrinks by as much as the edges move in, which keeps the frame equally
    // thick around the corners.
    field.addRoundedRect(face().adjusted(FRAME, FRAME, -FRAME, -FRAME), RADIUS - FRAME, RADIUS - FRAME);
    painter.fillPath(field, veiled(colored->color()));

    // On a dark theme the selection ring is as light as the cards, so the card carries a mark of its own.
    if (state().selected) {
        QPainterPath mark;
        mark.addRoundedRect(face().left() + 6, face().top() + 12, 4, face().height() - 24, 2, 2);
        painter.fillPath(mark, ink().text);
    }
}

void StatusIconItemRenderer::drawParts(QPainter& painter, QRect& room) const
{
    CheckBoxIconItemRenderer::drawParts(painter, room);
    const auto shown = status();
    if (!shown)
        return;
    // A long name gets at most two fifths of the room, so that the label keeps the larger part. In
    // a room of 200 a name 50 wide takes 50, and one 120 wide is held to 80.
    const int width = std::min(textWidth(shown->description(), TextStyle::Caption), room.width() * 2 / 5);
    drawLine(painter, room.adjusted(room.width() - width, 0, 0, 0), shown->description(), TextStyle::Caption,
             ink().text, Qt::AlignRight);
    room.adjust(0, 0, -width - STEP, 0);
}

std::optional<StatusEnum> StatusIconItemRenderer::coloredStatus() const
{
    const auto found = status();
    return found && found->color() != 0 ? found : std::nullopt;
}

// Darkens each channel to nine tenths while the row is selected or pressed, so 200 becomes 180;
// otherwise the colour passes unchanged.
QColor StatusIconItemRenderer::veiled(const QColor& color) const
{
    const auto part = [](int value) { return value * 9 / 10; };
    return state().selected || state().down ? QColor(part(color.red()), part(color.green()), part(color.blue()))
                                            : color;
}

} // namespace tarvello
