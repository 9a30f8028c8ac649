/*
 * Paints the splash picture over the whole widget, centred and in proportion, and lets the excess
 * fall outside.
 */
#include "app/MultiDPISplashScreen.h"

#include <QPainter>

namespace tarvello {

MultiDPISplashScreen::MultiDPISplashScreen()
    : m_picture(u":/images/splash.svg"_s)
{
}

void MultiDPISplashScreen::paintEvent(QPaintEvent*)
{
    // A square picture in a 400x800 window grows to 800x800 and loses 200 on the left and on the
    // right.
    QRectF zoomed(QPointF(), m_picture.viewBoxF().size().scaled(size(), Qt::KeepAspectRatioByExpanding));
    zoomed.moveCenter(QRectF(rect()).center());
    QPainter painter(this);
    m_picture.render(&painter, zoomed);
}

} // namespace tarvello
