/*
 * Holds the theme in force and the shared means of drawing with it: fonts, text measuring, panels,
 * icons and lines of text. Theme::apply stores the colours, passes them to Qt's own palette and
 * tells every widget. The drawing functions take their colours from the caller, and they leave the
 * painter's pen, font or brush changed.
 */
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QHash>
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
    // Qt derives the roles not set below from these two, the button and the window colour.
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

/// A line of text as measured in one style, at one resolution (0 for the screen's) and width (-1 for none).
struct TextKey
{
    QString text;
    TextStyle style;
    int width;
    int dpi;
    Qt::TextElideMode mode;

    friend bool operator==(const TextKey&, const TextKey&) = default;
};

size_t qHash(const TextKey& key, size_t seed = 0)
{
    // Must cover the same fields as the comparison; a new field belongs in both.
    return qHashMulti(seed, key.text, int(key.style), key.width, key.dpi, int(key.mode));
}

/// Measuring or eliding a text shapes it, which costs as much as drawing it, and every frame draws the same texts
/// again. The fonts of the styles never change, so the answers hold; only their number is bounded.
template <class Value, class Measure>
Value remembered(const TextKey& key, const Measure& measure)
{
    constexpr qsizetype KEPT = 4096;
    // There is one table for each pair of Value and Measure, and each lambda is a type of its own,
    // so textWidth, elidedText and drawLine do not share answers. The table has no lock and
    // belongs to the GUI thread.
    static QHash<TextKey, Value> answers;
    if (const auto found = answers.constFind(key); found != answers.cend())
        return *found;
    // Dropping everything at once needs no record of use; texts still on screen are measured again
    // at the next frame. Answers are returned by value, so none is left pointing into the table.
    if (answers.size() >= KEPT)
        answers.clear();
    return *answers.insert(key, measure());
}

// Relative luminance as defined for sRGB, from 0 for black to 1 for white. The channels must be
// made linear before they are weighted.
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
    // Stored before anyone is told, since the handlers read Theme::current().
    themeInForce = theme;
    QApplication::setFont(fontFor(TextStyle::Body));
    QApplication::setPalette(paletteOf(theme));

    const QWidgetList all = QApplication::allWidgets();
    // A handler may delete other widgets while the list is being walked. The guarded pointers turn
    // null when that happens, and the loop skips them.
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
    // Registered once, at the first call; registering again would give a different type, which
    // receivers would not recognise.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double ratio = (luminance(a) + 0.05) / (luminance(b) + 0.05);
    // The larger of the two quotients makes the order of the colours irrelevant. Black and white
    // give 1.05 / 0.05 = 21, equal colours 1.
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
    // Throws for a style that is missing from the table, so a new TextStyle needs an entry above.
    return fonts.at(style);
}

int textWidth(const QString& text, TextStyle style)
{
    // Rounded up so that the text fits a box of this width: 40.2 becomes 41.
    return remembered<int>({text, style, -1, 0, Qt::ElideNone},
                           [&] { return qCeil(QFontMetricsF(fontFor(style)).horizontalAdvance(text)); });
}

QString elidedText(const QString& text, TextStyle style, int width, Qt::TextElideMode mode)
{
    return remembered<QString>({text, style, width, 0, mode},
                               [&] { return QFontMetrics(fontFor(style)).elidedText(text, mode, width); });
}

void drawPanel(QPainter& painter, const QRectF& area, const QColor& fill, const QColor& outline, double radius)
{
    // A pen one pixel wide is centred on its path. Moving the path in by half a pixel puts the
    // line on whole pixels inside the area; without a visible outline the fill reaches the edge.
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
    // Text can measure differently on a printer than on the screen, so the resolution is part of
    // the key.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    const QString line = remembered<QString>({text, style, area.width(), dpi, Qt::ElideRight}, [&] {
        return painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width());
    });
    painter.drawText(area, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, line);
}

} // namespace tarvello
