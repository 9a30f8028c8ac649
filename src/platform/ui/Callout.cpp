/*
 * Shows a column of entries in a pop-up panel below its owner, joined to it by a small arrow. Each
 * entry is a pressable row whose click closes the callout with the value it was added with.
 * `placement` leaves a gap as high as the arrow, and `paintEvent` fills that gap from the panel's
 * actual geometry.
 */
#include "platform/ui/Callout.h"

#include "platform/ui/Pressable.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvello {
namespace {

using namespace Metrics;

constexpr int ARROW = 8;

class Entry : public Pressable
{
public:
    Entry(const QString& label, QString icon, bool marked)
        : m_icon(std::move(icon))
        , m_marked(marked)
    {
        // The accessible name is the only copy of the label; sizing and painting both read it from
        // there.
        setAccessibleName(label);
        setFixedHeight(DATA_ROW);
    }

    QSize sizeHint() const override
    {
        // The last TOUCH_TARGET is kept for the check mark even in an unmarked entry, so marking
        // does not change the width.
        return {textLeft() + textWidth(accessibleName(), TextStyle::Body) + TOUCH_TARGET, DATA_ROW};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = Theme::current();
        QPainter painter(this);
        if (m_marked) {
            drawPanel(painter, rect(), theme.selection, Qt::transparent, STEP);
            drawIcon(painter, {width() - TOUCH_TARGET, 0, TOUCH_TARGET, height()}, "check", theme.accent);
        }
        drawFeedback(painter, rect(), theme.accent, STEP);
        drawIcon(painter, {0, 0, TOUCH_TARGET, height()}, m_icon, theme.secondText);
        drawLine(painter, rect().adjusted(textLeft(), 0, -TOUCH_TARGET, 0), accessibleName(), TextStyle::Body,
                 theme.text);
    }

private:
    int textLeft() const { return m_icon.isEmpty() ? MARGIN : TOUCH_TARGET + STEP / 2; }

    QString m_icon;
    bool m_marked;
};

} // namespace

Callout::Callout()
    : m_entries(addTo<ScrollPane>(columnLayout(panel(), 0, {0, STEP, 0, STEP}), "list"))
{
    m_entries->column()->setSpacing(0);
    m_entries->column()->setContentsMargins(STEP, 0, STEP, 0);
}

void Callout::addEntry(const QString& label, const QString& icon, const Payload& value, bool marked)
{
    auto* entry = m_entries->add<Entry>({}, label, icon, marked);
    // The lambda keeps its own copy of the value, so the caller's may go away.
    entry->addEventListener(Pressable::CLICK, this, [this, value] { close(true, value); });
}

QRect Callout::placement() const
{
    constexpr int LEAST_WIDTH = 224;
    const QSize size = panelSize(std::max(LEAST_WIDTH, m_entries->sizeHint().width()));
    return {{ownerArea().center().x() - size.width() / 2, ownerArea().bottom() + ARROW}, size};
}

void Callout::paintEvent(QPaintEvent* event)
{
    PopUp::paintEvent(event);
    const QRect box = panel()->geometry();
    // With the panel not below the owner there is no gap to point through, so no arrow is drawn.
    if (box.top() <= ownerArea().bottom())
        return;

    // Aims at the owner's middle, but keeps the arrow's base clear of the panel's rounded corners
    // when the panel is not centred on it.
    const int tip = qBound(box.left() + RADIUS + ARROW, ownerArea().center().x(), box.right() - RADIUS - ARROW);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::current().card);
    // The base overlaps the panel by a pixel so that no edge line shows between them. With the
    // owner's bottom at 100 and the panel's top at 108, the tip is at 101, just under the owner.
    painter.drawPolygon(
        QPolygon({{tip - ARROW, box.top() + 1}, {tip, box.top() + 1 - ARROW}, {tip + ARROW, box.top() + 1}}));
}

void Callout::mousePressEvent(QMouseEvent* event)
{
    if (!panel()->geometry().contains(event->position().toPoint()))
        close();
}

void Callout::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys move the focus through the entries as Tab and Shift+Tab do.
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)
        focusNextPrevChild(event->key() == Qt::Key_Down);
    else
        PopUp::keyPressEvent(event);
}

} // namespace tarvello
