/*
 * Paints a row from the functions of its `RowKind`, which are asked anew at each painting.
 * `drawContent()` hands a shrinking rectangle from step to step: parts of subclasses, accessory
 * and trailing figures take their share from the right, the picture from the left, and the texts
 * get the rest. Subclasses join in by overriding `contentArea()` and `drawParts()`.
 */
#include "kit/renderer/IconItemRenderer.h"

#include "platform/ui/ImageCache.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

/// A static library's resources are linked only when named, and only from outside any namespace.
static void linkRowPictures()
{
    Q_INIT_RESOURCE(rowPictures);
}

namespace tarvello {
namespace {

using namespace Metrics;

constexpr int FIGURE_WIDTH = 52;
constexpr int PICTURE = 36;
constexpr int PICTURE_GAP = 12;
constexpr int MIN_TEXT_WIDTH = 120; ///< On a crowded row the picture gives way to the name.

/// A packaged drawing in one colour, so that it suits every theme and status.
QPixmap tintedPicture(const QString& path, const QColor& color, double scale)
{
    // Colour and scale belong to the key, so a change of theme or screen yields a fresh drawing
    // instead of a stale one.
    const QString key = path + color.name() + QString::number(scale);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;

    linkRowPictures();
    picture = QPixmap(QSize(PICTURE, PICTURE) * scale);
    picture.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is cached and returned.
        QPainter painter(&picture);
        QSvgRenderer(u':' + path).render(&painter);
        // From here on painting keeps the drawing's opacity and replaces only its colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(picture.rect(), color);
    }
    QPixmapCache::insert(key, picture);
    return picture;
}

/// Lanes may be named by words, which need smaller type than numbers.
TextStyle styleFitting(const QString& value)
{
    // Tries the larger style first; text too wide for both gets the caption style unmeasured.
    for (const TextStyle style : {TextStyle::Figure, TextStyle::Row}) {
        if (textWidth(value, style) <= FIGURE_WIDTH)
            return style;
    }
    return TextStyle::Caption;
}

} // namespace

IconItemRenderer::IconItemRenderer(Ref<const RowKind> kind)
    : m_kind(std::move(kind))
{
    // A picture may arrive after the row was painted; the repaint then asks the cache for it
    // again.
    if (m_kind->iconFunction)
        ImageCache::shared()->addEventListener(ImageCache::COMPLETE, this, [this] { update(); });
}

// Gathers the row's words in reading order for `dataChanged()`, which makes them the accessible
// description. A figure with caption "Lane" and value "4" becomes "Lane 4"; without a caption,
// trimming leaves "4".
QStringList IconItemRenderer::texts() const
{
    QStringList texts;
    const auto addFigures = [&](const QList<RowFigure>& figures) {
        for (const RowFigure& figure : shown(figures))
            texts.append(QString(figure.caption(data()) + u' ' + figure.value(data())).trimmed());
    };
    addFigures(m_kind->leadingFigures);
    texts << m_kind->labelFunction(data()) << m_kind->messageFunction(data());
    addFigures(m_kind->trailingFigures);
    texts.removeAll(QString());
    return texts;
}

IconItemRenderer::Ink IconItemRenderer::ink() const
{
    const Theme& theme = Theme::current();
    return {theme.text, theme.secondText, theme.accent};
}

// Leading figures push the content to the right: two of them take 104 pixels plus a `STEP` on
// either side. Hidden figures take no room.
QRect IconItemRenderer::contentArea() const
{
    const int figures = int(shown(m_kind->leadingFigures).size());
    return face().adjusted(figures > 0 ? STEP + figures * FIGURE_WIDTH + STEP : MARGIN, 0, -MARGIN, 0);
}

void IconItemRenderer::dataChanged(bool)
{
    setAccessibleDescription(texts().join(", "));
}

void IconItemRenderer::drawContent(QPainter& painter) const
{
    drawFigures(painter, shown(m_kind->leadingFigures), face().left() + STEP);
    QRect room = contentArea();
    // `drawParts()` may narrow `room`, so it has to come before everything that is laid out inside
    // it.
    drawParts(painter, room);

    if (const QString accessory = m_kind->accessoryFunction(data()); !accessory.isEmpty()) {
        drawIcon(painter, room.adjusted(room.width() - ICON, 0, 0, 0), accessory, ink().second);
        room.adjust(0, 0, -ICON - STEP, 0);
    }

    const QList<RowFigure> trailing = shown(m_kind->trailingFigures);
    // The room is cut first, so the figures start just beyond its new right edge; `right()` is the
    // last pixel inside, hence the 1 added below.
    room.adjust(0, 0, -int(trailing.size()) * FIGURE_WIDTH, 0);
    drawFigures(painter, trailing, room.right() + 1);

    // The picture needs 36 + 12 + 120 = 168 pixels. On a narrower row it is left out and the texts
    // start at the left edge of the room.
    if ((m_kind->iconFunction || m_kind->symbolFunction) && room.width() >= PICTURE + PICTURE_GAP + MIN_TEXT_WIDTH) {
        drawPicture(painter, {room.left(), room.top() + (room.height() - PICTURE) / 2, PICTURE, PICTURE});
        room.adjust(PICTURE + PICTURE_GAP, 0, 0, 0);
    }
    drawTexts(painter, room);
}

// Works on its own copy of the list, so the kind's figures stay as they are.
QList<RowFigure> IconItemRenderer::shown(QList<RowFigure> figures) const
{
    figures.removeIf([this](const RowFigure& figure) { return !figure.shown(data()); });
    return figures;
}

void IconItemRenderer::drawFigures(QPainter& painter, const QList<RowFigure>& figures, int left) const
{
    const int middle = face().center().y();
    for (const RowFigure& figure : figures) {
        const QString caption = figure.caption(data());
        const QString value = figure.value(data());
        drawLine(painter, {left, middle - 23, FIGURE_WIDTH, 18}, caption, TextStyle::Caption, ink().second,
                 Qt::AlignHCenter);
        // Below a caption the value runs from 6 above the middle to 24 below it; alone it moves up
        // by 8, to sit about centred.
        drawLine(painter, {left, middle - (caption.isEmpty() ? 14 : 6), FIGURE_WIDTH, 30}, value, styleFitting(value),
                 ink().text, Qt::AlignHCenter);
        left += FIGURE_WIDTH;
    }
}

// A symbol wins over a picture when the kind has both functions.
void IconItemRenderer::drawPicture(QPainter& painter, const QRect& area) const
{
    if (m_kind->symbolFunction)
        return drawIcon(painter, area, m_kind->symbolFunction(data()), ink().second, ICON + 4);

    const double scale = devicePixelRatio();
    const QImage picture = ImageCache::shared()->picture(m_kind->iconFunction(data()));
    // While the cache has no picture to give, the tinted placeholder fills the area.
    if (picture.isNull())
        return painter.drawPixmap(area, tintedPicture(m_kind->iconPlaceholder, ink().second, scale));

    // Fits the picture without distorting it: 100 by 50 becomes 36 by 18, centred. It is resampled
    // in device pixels, 72 by 36 at a ratio of 2, to stay sharp on dense screens.
    QRect fitted(QPoint(), picture.size().scaled(area.size(), Qt::KeepAspectRatio));
    fitted.moveCenter(area.center());
    painter.drawImage(fitted, picture.scaled(fitted.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void IconItemRenderer::drawTexts(QPainter& painter, const QRect& room) const
{
    const QString label = m_kind->labelFunction(data());
    const QString message = m_kind->messageFunction(data());
    // Without a message the label has the full height of the room; otherwise the two lines are
    // stacked around the middle.
    if (message.isEmpty())
        return drawLine(painter, room, label, TextStyle::Row, ink().text);

    const int middle = room.center().y();
    drawLine(painter, {room.left(), middle - 21, room.width(), 24}, label, TextStyle::Row, ink().text);
    drawLine(painter, {room.left(), middle + 2, room.width(), 20}, message, TextStyle::Second, ink().second);
}

} // namespace tarvello
