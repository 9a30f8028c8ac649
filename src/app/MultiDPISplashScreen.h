#pragma once

#include "platform/ui/Component.h"

#include <QSvgRenderer>

namespace tarvello {

/// Fills the window while the application starts. It is a drawing, so one picture serves every density.
class MultiDPISplashScreen : public Component
{
public:
    static constexpr std::chrono::milliseconds MINIMUM_DISPLAY_TIME{10};

    MultiDPISplashScreen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_picture;
};

} // namespace tarvello
