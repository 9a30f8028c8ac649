#include "managers/SessionManager.h"

#include <cmath>

namespace tarvello {

SessionManager& SessionManager::getInstance()
{
    static SessionManager instance;
    return instance;
}

void SessionManager::setFormfactor(const QString& formfactor)
{
    if (std::exchange(m_formfactor, formfactor) != formfactor)
        dispatchEvent(Event(FORMFACTOR_CHANGED));
}

void SessionManager::measure(QSize stage, double dotsPerInch)
{
    constexpr double SMALLEST_TABLET = 5.7;

    // A desktop screen reports a low density, by which even a phone-sized window would be a tablet.
    size = std::hypot(stage.width(), stage.height()) / (dotsPerInch <= 120 ? 200 : dotsPerInch);
    setStageSize(stage);
    setFormfactor(size >= SMALLEST_TABLET ? TABLET : PHONE);
}

void SessionManager::setStageSize(QSize stage)
{
    width = stage.width();
    height = stage.height();
    orientation = width > height ? LANDSCAPE : PORTRAIT;
}

} // namespace tarvello
