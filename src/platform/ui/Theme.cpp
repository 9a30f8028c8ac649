#include "platform/ui/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <map>

namespace tarvello {
namespace {

Theme themeInForce;

QPalette paletteOf(const Theme& theme)
{
    QPalette palette(theme.card, theme.page);
    palette.setColor(QPalette::Base, theme.card);
    palette.setColor(QPalette::WindowText, theme.text);
    palette.setColor(QPalette::Text, theme.text);
    palette.setColor(QPalette::PlaceholderText, theme.secondText);
    palette.setColor(QPalette::Highlight, theme.accent);
    palette.setColor(QPalette::HighlightedText, theme.onAccent);
    return palette;
}

QFont roboto(int pixels, QFont::Weight weight)
{
    QFont font("Roboto");
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

double luminance(const QColor& color)
{
    const auto linear = [](double part) {
        return part <= 0.04045 ? part / 12.92 : std::pow((part + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

} // namespace

const Theme& Theme::current()
{
    return themeInForce;
}

void Theme::apply(const Theme& theme)
{
    themeInForce = theme;
    QApplication::setFont(fontFor(TextStyle::Body));
    QApplication::setPalette(paletteOf(theme));

    const QWidgetList all = QApplication::allWidgets();
    for (const auto& widget : QList<QPointer<QWidget>>(all.begin(), all.end())) {
        if (!widget)
            continue;
        widget->update();
        QEvent event(changeEvent());
        QApplication::sendEvent(widget, &event);
    }
}

QEvent::Type Theme::changeEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double ratio = (luminance(a) + 0.05) / (luminance(b) + 0.05);
    return std::max(ratio, 1 / ratio);
}

QFont fontFor(TextStyle style)
{
    static const std::map<TextStyle, QFont> fonts{
        {TextStyle::Title, roboto(20, QFont::Medium)},   {TextStyle::Heading, roboto(18, QFont::Medium)},
        {TextStyle::Row, roboto(17, QFont::Medium)},     {TextStyle::Body, roboto(16, QFont::Normal)},
        {TextStyle::Action, roboto(16, QFont::Medium)},  {TextStyle::Second, roboto(14, QFont::Normal)},
        {TextStyle::Caption, roboto(13, QFont::Medium)}, {TextStyle::Figure, roboto(24, QFont::Bold)},
    };
    return fonts.at(style);
}

int textWidth(const QString& text, TextStyle style)
{
    return qCeil(QFontMetricsF(fontFor(style)).horizontalAdvance(text));
}

void drawPanel(QPainter& painter, const QRectF& area, const QColor& fill, const QColor& outline, double radius)
{
    const double inset = outline.alpha() > 0 ? 0.5 : 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), radius, radius);
}

void drawIcon(QPainter& painter, const QRect& area, const QString& name, const QColor& color, int size)
{
    // The font turns an icon's name into its picture, as a ligature.
    QFont font("Material Icons");
    font.setPixelSize(size);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(area, Qt::AlignCenter | Qt::TextDontClip, name);
}

void drawLine(QPainter& painter, const QRect& area, const QString& text, TextStyle style, const QColor& color,
              Qt::Alignment alignment)
{
    painter.setFont(fontFor(style));
    painter.setPen(color);
    painter.drawText(area, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
}

} // namespace tarvello
