#pragma once

#include "kit/containers/VRXTabbedViewNavigator.h"

namespace tarvello {

/// The application's window. Once shown it starts up behind the splash picture, measures the device and opens its three
/// top-level tabs: home, options and login.
class TarvelloApp : public Component
{
public:
    static constexpr QSize DEFAULT_SIZE{1280, 800};
    static constexpr QSize SMALLEST_SIZE{320, 320};

    explicit TarvelloApp(QSize size = DEFAULT_SIZE);
    ~TarvelloApp() override;

    /// None until the start-up has run.
    VRXTabbedViewNavigator* tabbedNavigator() const { return m_tabs; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initialize();
    void measureDevice();
    void createTabs();

    QWidget* m_splash;
    VRXTabbedViewNavigator* m_tabs = nullptr;
    bool m_starting = false;
};

} // namespace tarvello
