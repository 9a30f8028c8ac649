/*
 * Draws a turning arc, driven by a timer that is started by the show event and stopped by the hide
 * event. Each tick moves the angle on and asks for a repaint, which draws the arc from that angle.
 */
#include "platform/ui/BusyIndicator.h"

#include "platform/ui/Theme.h"

#include <QPainter>

namespace tarvello {

BusyIndicator::BusyIndicator(QWidget* parent)
    : Component(parent)
{
    setAccessibleName("Loading");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize BusyIndicator::sizeHint() const
{
    return {Metrics::TOUCH_TARGET, Metrics::TOUCH_TARGET};
}

void BusyIndicator::showEvent(QShowEvent*)
{
    constexpr int FRAME_MILLIS = 40;
    m_timer.start(FRAME_MILLIS, this);
}

void BusyIndicator::hideEvent(QHideEvent*)
{
    m_timer.stop();
}

void BusyIndicator::timerEvent(QTimerEvent*)
{
    // A full turn takes 24 ticks of 40 ms, just under a second; after 345 comes 0.
    m_degrees = (m_degrees + 15) % 360;
    update();
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    constexpr int SIXTEENTHS = 16;
    QRectF ring(0, 0, Metrics::ICON, Metrics::ICON);
    ring.moveCenter(QRectF(rect()).center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::current().accent, 3, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arc angles in sixteenths of a degree, counterclockwise, so the minus sign turns
    // the arc clockwise.
    painter.drawArc(ring, -m_degrees * SIXTEENTHS, 270 * SIXTEENTHS);
}

} // namespace tarvello
