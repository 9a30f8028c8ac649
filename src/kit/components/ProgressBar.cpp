/*
 * Paints a rounded track and, over its left part, a fill as wide as the fraction done, which is
 * set directly or by the progress events of a source.
 */
#include "kit/components/ProgressBar.h"

#include "platform/ui/Theme.h"

#include <QPainter>

namespace tarvello {

ProgressBar::ProgressBar(QWidget* parent)
    : Component(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ProgressBar::setComplete(double complete)
{
    // Written so that NaN gives 0, as a negative does.
    m_complete = complete > 0 ? std::min(complete, 1.0) : 0;
    update();
}

void ProgressBar::setEventSource(EventDispatcher* source)
{
    m_follower = std::make_unique<QObject>();
    if (!source)
        return;
    source->addEventListener<ProgressEvent>(
        ProgressEvent::PROGRESS, m_follower.get(),
        [this](const ProgressEvent& event) { setComplete(event.total > 0 ? event.loaded / event.total : 0); });
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    const double radius = height() / 2.0;
    QPainter painter(this);
    drawPanel(painter, rect(), theme.selection, theme.divider, radius);
    // The whole panel is drawn and clipped, so the left end stays round: 0.25 of 200 pixels shows
    // the first 50.
    painter.setClipRect(QRectF(0, 0, width() * m_complete, height()));
    drawPanel(painter, rect(), theme.accent, Qt::transparent, radius);
}

} // namespace tarvello
