#pragma once

#include <QColor>
#include <QEvent>
#include <QFont>

class QPainter;

namespace tarvello {

/// The colours in force. Widgets read them as they paint, so that a style module restyles every screen.
struct Theme
{
    static const Theme& current();

    /// Makes `theme` current and repaints every widget.
    static void apply(const Theme& theme);

    /// The event that every widget receives from `apply`.
    static QEvent::Type changeEvent();

    QColor header{0x0B3C5D};
    QColor onHeader{0xFFFFFF};
    QColor accent{0x0B5CAD};
    QColor onAccent{0xFFFFFF};
    QColor danger{0xB3261E};
    QColor onDanger{0xFFFFFF};
    QColor text{0x14202B};
    QColor secondText{0x4A5866};
    QColor page{0xF3F5F8};
    QColor card{0xFFFFFF};
    QColor field{0xEDF1F5};
    QColor divider{0xD9E0E7};
    QColor selection{0xE0EDFB};
    QColor veil{0x14, 0x20, 0x2B, 0x80};
};

/// From 1 for equal colours to 21 for black on white. Text needs 4.5.
double contrastRatio(const QColor& a, const QColor& b);

/// Lengths in device-independent pixels.
namespace Metrics {
inline constexpr int STEP = 8;
inline constexpr int MARGIN = 16;
inline constexpr int RADIUS = 10;
inline constexpr int ICON = 24;
inline constexpr int TOUCH_TARGET = 48;
inline constexpr int DATA_ROW = 52;
inline constexpr int HEADER = 56;
inline constexpr int LIST_ROW = 64;
inline constexpr int FORM_WIDTH = 560; ///< Of a form that has a whole tablet screen to itself.
} // namespace Metrics

enum class TextStyle { Title, Heading, Row, Body, Action, Second, Caption, Figure };

QFont fontFor(TextStyle style);

/// The least width in which `drawLine` does not elide `text`.
int textWidth(const QString& text, TextStyle style);

/// `text` shortened to fit `width`, as `drawLine` shortens it.
QString elidedText(const QString& text, TextStyle style, int width, Qt::TextElideMode mode = Qt::ElideRight);

/// Fills `area` as a rounded box, with a thin line of `outline` just inside its edge.
void drawPanel(QPainter& painter, const QRectF& area, const QColor& fill, const QColor& outline = Qt::transparent,
               double radius = Metrics::RADIUS);

/// Draws the Material icon called `name`, such as "arrow_back", in the middle of `area`.
void drawIcon(QPainter& painter, const QRect& area, const QString& name, const QColor& color, int size = Metrics::ICON);

/// Draws one line of plain text, elided to fit `area`.
void drawLine(QPainter& painter, const QRect& area, const QString& text, TextStyle style, const QColor& color,
              Qt::Alignment alignment = Qt::AlignLeft);

} // namespace tarvello
