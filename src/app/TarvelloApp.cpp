/*
 * Builds the main window in two stages. The constructor prepares the theme, message boxes, image
 * cache and splash picture; the first show then schedules initialize, which runs the facade's
 * start-up, measures the screen and puts the tabs in the splash's place. The destructor takes the
 * screens down before the facade they are registered with.
 */
#include "app/TarvelloApp.h"

#include "app/ApplicationFacade.h"
#include "app/MultiDPISplashScreen.h"
#include "kit/dialogs/MsgBox.h"
#include "managers/DPIProvider.h"
#include "managers/SessionManager.h"
#include "meetmodel/classes/ConfigManager.h"
#include "platform/events/Callbacks.h"
#include "platform/ui/ImageCache.h"
#include "views/component/AppNavigatorViewVC.h"
#include "views/component/LoginNavigatorViewVC.h"
#include "views/component/OptionsViewVC.h"
#include "views/mediator/ApplicationMediator.h"

#include <QIcon>
#include <QScreen>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside tarvello.
static void loadPictures()
{
    Q_INIT_RESOURCE(applicationPictures);
}

namespace tarvello {

TarvelloApp::TarvelloApp(QSize size)
{
    loadPictures();
    Theme::apply({});
    MsgBox::setApplication(this);
    ConfigManager::getInstance().clubImageCache = ImageCache::shared();

    setWindowTitle("Tarvello");
    setWindowIcon(QIcon(":/images/icon.svg"));
    setMinimumSize(SMALLEST_SIZE);
    resize(size);
    m_splash = addTo<MultiDPISplashScreen>(columnLayout(this), "splashScreen");
}

TarvelloApp::~TarvelloApp()
{
    // The screens go first, and take their mediators out of the facade as they do.
    if (m_tabs) {
        m_tabs->setActive(false);
        // The mediator is removed by the object name that createTabs sets, so that name must not
        // change in between.
        ApplicationFacade::getInstance().removeMediator(m_tabs->objectName());
    }
    // A deleted child leaves the window's list, so each pass searches afresh until none is left.
    // The base class would delete them too, but only after the facade is gone.
    while (auto* child = findChild<QWidget*>({}, Qt::FindDirectChildrenOnly))
        delete child;
    ApplicationFacade::shutDown();
}

void TarvelloApp::showEvent(QShowEvent* event)
{
    Component::showEvent(event);
    // The exchange sets the flag at the first show, so hiding the window and showing it again does
    // not start up twice. The delay returns to the event loop, which gives the splash a chance to
    // be painted.
    if (!std::exchange(m_starting, true))
        callAfter(MultiDPISplashScreen::MINIMUM_DISPLAY_TIME, this, [this] { initialize(); });
}

void TarvelloApp::resizeEvent(QResizeEvent* event)
{
    Component::resizeEvent(event);
    SessionManager::getInstance().setStageSize(size());
}

void TarvelloApp::initialize()
{
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    facade.startup(this);
    measureDevice();
    createTabs();
    facade.registerMediator(std::make_shared<ApplicationMediator>(*m_tabs));

    delete std::exchange(m_splash, nullptr);
    // The tabs were created as a child of a window already on screen, so they stay hidden until
    // the show below.
    layout()->addWidget(m_tabs);
    m_tabs->show();
}

void TarvelloApp::measureDevice()
{
    // The window's size is in device-independent pixels, so it goes with the logical density, not the physical one.
    SessionManager& session = SessionManager::getInstance();
    // Qt counts the physical density in device-independent dots, so 110 at a pixel ratio of 2
    // means 220 real pixels to the inch.
    session.runtimeDPI = DPIProvider::runtimeDPI(screen()->physicalDotsPerInch() * devicePixelRatio());
    session.applicationDPI = DPIProvider::APPLICATION_DPI;
    session.measure(size(), screen()->logicalDotsPerInch());
}

void TarvelloApp::createTabs()
{
    m_tabs = new VRXTabbedViewNavigator(this);
    m_tabs->setObjectName("tabbedNavigator");
    m_tabs->addNavigator(new ViewNavigator(viewFactory<AppNavigatorViewVC>(), {}, "Home"));
    m_tabs->addNavigator(new ViewNavigator(viewFactory<OptionsViewVC>(), {}, "Options"));
    m_tabs->addNavigator(new ViewNavigator(viewFactory<LoginNavigatorViewVC>(), {}, "Login"));
    m_tabs->setTabBarEnabled(false);
}

} // namespace tarvello
