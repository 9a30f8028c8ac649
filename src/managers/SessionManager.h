#pragma once

#include "platform/events/EventDispatcher.h"

#include <QSize>

namespace tarvello {

/// What the run knows of the device, and the questions that the user has asked not to be asked again.
class SessionManager : public EventDispatcher
{
public:
    static constexpr auto PORTRAIT = "portrait"_L1;
    static constexpr auto LANDSCAPE = "landscape"_L1;
    static constexpr auto PHONE = "phone"_L1;
    static constexpr auto TABLET = "tablet"_L1;
    static constexpr auto FORMFACTOR_CHANGED = "formfactorChanged"_L1;

    static SessionManager& getInstance();

    const QString& formfactor() const { return m_formfactor; }
    void setFormfactor(const QString& formfactor);
    bool isTablet() const { return m_formfactor == TABLET; }

    /// Decides the form factor, once per run, from the diagonal of a stage of `dotsPerInch`.
    void measure(QSize stage, double dotsPerInch);

    /// Follows a turn of the device or a resize of the window. The form factor stays.
    void setStageSize(QSize stage);

    QString orientation = PORTRAIT;
    int width = 0;
    int height = 0;
    double size = 0; ///< The diagonal in inches.
    int runtimeDPI = 0;
    int applicationDPI = 0;
    bool showApplyResultsAlert = true;
    bool showApplyCompResultsAlert = true;

private:
    QString m_formfactor = TABLET;
};

} // namespace tarvello
