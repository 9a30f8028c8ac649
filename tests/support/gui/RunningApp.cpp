/*
 * Drives the application through its window: a name is resolved to a widget, input goes through
 * the screen driver, and finishWork() then lets stores and screens catch up. start() builds the
 * window, watches its facade and makes the driver on it; stop() takes these down again, and
 * restart() is both in turn. The service and the relay are made once in the constructor, so they
 * and their data outlive a restart. store() and storeAll() go straight to the proxies, past the
 * screens.
 */
#include "support/gui/RunningApp.h"

#include "app/ApplicationFacade.h"
#include "kit/dialogs/AlertPopUp.h"
#include "kit/dialogs/MsgBox.h"
#include "managers/SessionManager.h"
#include "meetmodel/model/manager/SecurityManager.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "platform/ui/Label.h"
#include "platform/ui/Spinner.h"
#include "views/classes/XRParentViewVC.h"

namespace tarvello {
namespace {

// Answers whether the record was a VO, so that calls can be chained with || until one type fits.
template <class VO, class P>
bool saveAs(Facade& facade, const Ref<BaseVO>& record)
{
    if (as<VO>(record))
        facade.proxy<P>().save(record);
    return as<VO>(record) != nullptr;
}

void save(Facade& facade, const Ref<BaseVO>& record)
{
    // The first matching type wins. A RaceVO fails six tests, goes to RaceProxy, and the rest is
    // skipped. BaseVO matches whatever is left, a meet among it, so MeetProxy must stay last.
    saveAs<ClubVO, ClubProxy>(facade, record) || saveAs<CompetitorVO, CompetitorProxy>(facade, record)
        || saveAs<MeetCompetitorVO, MeetCompetitorProxy>(facade, record)
        || saveAs<MeetEventVO, MeetEventProxy>(facade, record) || saveAs<EntrantVO, EntrantProxy>(facade, record)
        || saveAs<RoundVO, RoundProxy>(facade, record) || saveAs<RaceVO, RaceProxy>(facade, record)
        || saveAs<ResultVO, ResultProxy>(facade, record) || saveAs<BaseVO, MeetProxy>(facade, record);
}

} // namespace

std::ostream& operator<<(std::ostream& out, const AppSetup& setup)
{
    // Gives a text fit for a googletest parameter name, which may hold no comma: the default setup
    // reads "TabletLocalSyncDBTouch".
    return out << (setup.size == PHONE_SIZE ? "Phone" : "Tablet") << QString(setup.sources).remove(',').toStdString()
               << setup.input;
}

RunningApp::RunningApp(AppSetup setup)
    : WatchedFacade(setup.sources)
    , m_setup(std::move(setup))
{
    if (m_setup.sources.contains("Shared"))
        m_service = std::make_unique<ServiceProcess>(m_setup.serviceOptions);
    // The relay stands in front of the service, so it needs "Shared" among the sources and comes
    // second. start() reads the addresses of both and comes last.
    if (m_setup.relayed)
        m_relay = std::make_unique<Relay>(service());
    start();
}

RunningApp::~RunningApp()
{
    // Destroying the members would close the window too, but would leave the singletons as this
    // test set them.
    stop();
}

void RunningApp::restart()
{
    stop();
    start();
}

void RunningApp::tap(const QString& name)
{
    // Every scroll area around the control is moved, the innermost first, since areas can be
    // nested. The tap waits for settle(), because scrolling shifts the place to hit.
    const QWidget* control = m_screen->find(name);
    for (QWidget* around = control->parentWidget(); around; around = around->parentWidget()) {
        if (auto* area = dynamic_cast<ScrollArea*>(around))
            area->ensureVisible(control);
    }
    settle();
    m_screen->tap(control);
    finishWork();
}

void RunningApp::select(const QString& row)
{
    // With the detail group on show beside the list, one tap is enough. Otherwise a double tap
    // brings the detail up.
    if (m_screen->shows("detailgroup"))
        list().tap(row);
    else
        list().doubleTap(row);
    finishWork();
}

void RunningApp::open(const QString& listName, const QString& row)
{
    if (row.isEmpty())
        m_screen->doubleTap(listName);
    else
        list(listName).doubleTap(row);
    finishWork();
}

void RunningApp::choose(const QString& row, const QString& menuEntry, const QString& listName)
{
    list(listName).choose(row, menuEntry);
    finishWork();
}

void RunningApp::tick(const QString& listName, const QString& row)
{
    list(listName).tick(row);
    finishWork();
}

void RunningApp::chooseFromMenu(const QString& entry)
{
    tap("menuButton");
    tap(entry);
}

void RunningApp::showPage(const QString& label)
{
    m_screen->showPage(label);
    finishWork();
}

void RunningApp::enter(const QString& row, const QString& text)
{
    // The old text is selected and deleted first, so the new text replaces it instead of joining
    // it. An empty text clears the row.
    tap(row);
    m_screen->pressKey(Qt::Key_A, Qt::ControlModifier);
    m_screen->pressKey(Qt::Key_Delete);
    m_screen->type(text);
    m_screen->pressKey(Qt::Key_Return);
    finishWork();
}

void RunningApp::pick(const QString& row, const QString& choice)
{
    tap(row);
    m_screen->type(choice);
    // The label is read back before confirming: "Rel" accepts "Relay", but a wheel that stopped on
    // "Flags" raises an Error instead of storing the wrong choice.
    const QString reached = m_screen->findAll<Spinner>().value(0)->selectedLabel();
    if (!reached.startsWith(choice))
        throw Error("The picker went to " + reached + " instead of " + choice);
    confirm();
}

void RunningApp::toggle(const QString& row)
{
    m_screen->tap(required(m_screen->find(row)->findChild<QWidget*>("vcInput"), "The switch"));
    finishWork();
}

void RunningApp::scanTag(const QString& id)
{
    m_tagReader.scan(id);
    finishWork();
}

QString RunningApp::textOf(const QString& name) const
{
    settle();
    const QWidget* control = m_screen->find(name);
    // A form row answers its displayed value. Anything else must be a Label, or the reference cast
    // throws std::bad_cast.
    if (const auto* row = dynamic_cast<const DataItem*>(control))
        return row->displayText();
    return dynamic_cast<const Label&>(*control).text();
}

QStringList RunningApp::shown(const QStringList& names) const
{
    // Keeps the order of the names given, so the result can be compared with a plain list.
    QStringList found = names;
    found.removeIf([this](const QString& name) { return !shows(name); });
    return found;
}

QString RunningApp::dialog() const
{
    settle();
    const QList<Dialog*> open = m_screen->findAll<Dialog>();
    if (open.isEmpty())
        return {};
    // The last dialog found counts as the top one. Only alerts and message boxes have a message to
    // add; others, such as a picker, answer their title alone.
    if (const auto* alert = dynamic_cast<AlertPopUp*>(open.last()))
        return alert->title() + ": " + alert->message();
    if (const auto* box = dynamic_cast<MsgDialog*>(open.last()))
        return box->title() + ": " + box->message();
    return open.last()->title();
}

QString RunningApp::confirm()
{
    // Read before the tap, which closes the dialog.
    const QString said = dialog();
    tap("btnPopUpConfirm");
    return said;
}

QString RunningApp::decline()
{
    const QString said = dialog();
    tap("btnPopUpCancel");
    return said;
}

void RunningApp::store(const Ref<BaseVO>& record)
{
    save(facade(), record);
    finishWork();
}

void RunningApp::storeAll(const Ref<MeetVO>& meet)
{
    const auto saveNew = [this](const ValueObjectCollection& list) {
        for (const auto& record : list.items()) {
            // Records with a lastUpdated count as stored and are skipped, so a later change to one
            // needs store().
            if (!record->lastUpdated)
                save(facade(), record);
        }
    };
    // Clubs, competitors and the meet go before the registrations and events that build on them,
    // and each event before its entrants, rounds, races and results.
    saveNew(meet->owner()->clubs());
    saveNew(meet->owner()->competitors());
    saveNew(meet->owner()->meets());
    saveNew(meet->meetCompetitors());
    saveNew(meet->meetEvents());
    for (const auto& event : meet->meetEvents()) {
        saveNew(event->entrants());
        saveNew(event->rounds());
        for (const auto& round : event->rounds()) {
            saveNew(round->races());
            saveNew(round->results());
        }
    }
    finishWork();
}

void RunningApp::holdOnly(const QStringList& profiles)
{
    // Replaces all earlier rights; an empty list leaves none. Open views are told to apply the
    // change. A restart resets the rights, so call this after it.
    AccessList rights;
    for (const QString& profile : profiles)
        rights.grant(AccessList::ANY, AccessList::ANY, profile);
    SecurityManager::getInstance().setAcl(rights);
    for (auto* view : m_screen->findAll<XRParentViewVC>())
        view->rightsChanged();
    finishWork();
}

void RunningApp::start()
{
    // Both variables last only until start() returns, so the application has to be up by then. A
    // relay takes precedence over the service behind it.
    const ScopedVariable sources("TARVELLO_SOURCES", m_setup.sources);
    const ScopedVariable server("TARVELLO_SERVER", m_relay     ? OptionalText(m_relay->address())
                                                   : m_service ? OptionalText(m_service->address())
                                                               : std::nullopt);
    m_window = std::make_unique<TarvelloApp>(m_setup.size);
    watch(ApplicationFacade::getInstance());
    m_screen = std::make_unique<ScreenDriver>(*m_window, m_setup.input);
    waitOrRaise("the application to start", [this] { return m_window->tabbedNavigator() != nullptr; });
    finishWork();

    // With nothing stored, the automatic login is refused.
    take(AppNotifications::NOTIFY_LOGIN_REJECT);
}

void RunningApp::stop()
{
    // Nothing heard from the old application may count for the next one. The driver refers to the
    // window and goes first; the singletons outlive both and are reset by hand.
    heard.clear();
    m_screen.reset();
    m_window.reset();
    SecurityManager::getInstance().reset();
    SessionManager::getInstance().showApplyResultsAlert = true;
    SessionManager::getInstance().showApplyCompResultsAlert = true;
}

} // namespace tarvello
