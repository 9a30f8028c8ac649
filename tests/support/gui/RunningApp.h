#pragma once

#include "app/TarvelloApp.h"
#include "harness/StartedFacade.h"
#include "kit/components/DataItem.h"
#include "support/MeetBuilder.h"
#include "support/Relay.h"
#include "support/ServiceProcess.h"
#include "support/gui/Screens.h"
#include "support/gui/ScriptedTagReader.h"

namespace tarvello {

struct AppSetup
{
    QSize size = TABLET_SIZE;
    QString sources = "LocalSyncDB"; ///< With "Shared" among them, a real service runs beside the application.
    InputMode input = InputMode::Touch;
    QStringList serviceOptions = {}; ///< Those that the service starts with, as `ServiceProcess` takes them.
    bool relayed = false;            ///< The application reaches the service through a `Relay`.
};

std::ostream& operator<<(std::ostream& out, const AppSetup& setup);

/// The whole application in its real window, on real database files. Every action is real input, and returns once the
/// stores have answered and the screens have come to rest.
class RunningApp : public WatchedFacade
{
public:
    explicit RunningApp(AppSetup setup = {});
    ~RunningApp();

    /// Closes the window and starts again on the same files and service.
    void restart();

    ScreenDriver& screen() const { return *m_screen; }
    ServiceProcess& service() const { return *required(m_service.get(), "The service"); }
    Relay& relay() const { return *required(m_relay.get(), "The relay"); }
    bool isPhone() const { return m_setup.size == PHONE_SIZE; }

    /// The visible list of that name. Its actions do not wait for the stores: follow them with `finishWork()`.
    ListDriver list(const QString& name = "vcList") const { return {*m_screen, name}; }

    /// Scrolls the control into view first.
    void tap(const QString& name);

    /// Makes a row of the main list current and, on a phone, brings up its detail.
    void select(const QString& row);

    /// Double-taps a row of a list, or the list itself when no row is named.
    void open(const QString& listName, const QString& row = {});
    void choose(const QString& row, const QString& menuEntry, const QString& listName = "vcList");
    void tick(const QString& listName, const QString& row);
    void chooseFromMenu(const QString& entry);

    /// Turns the detail to the page of that label.
    void showPage(const QString& label);

    /// Types into a text row and leaves it.
    void enter(const QString& row, const QString& text);

    /// Opens a row's picker, turns its first wheel to the choice that starts with `choice`, and confirms.
    void pick(const QString& row, const QString& choice);
    void toggle(const QString& row);
    void scanTag(const QString& id);

    QString title() const { return textOf("titleDisplay"); }

    /// What a label or a form row shows.
    QString textOf(const QString& name) const;
    bool shows(const QString& name) const { return m_screen->shows(name); }
    bool canEdit(const QString& row) const { return shows(row) && m_screen->find<DataItem>(row)->editable(); }

    /// Those of `names` that are on show.
    QStringList shown(const QStringList& names) const;

    /// The dialog on top as "title: message"; "" when none is open.
    QString dialog() const;

    /// Both close the dialog on top and answer what it said.
    QString confirm();
    QString decline();

    /// Stores a record that the test has built, or a meet with all that it holds and refers to.
    void store(const Ref<BaseVO>& record);
    void storeAll(const Ref<MeetVO>& meet);

    /// Leaves the user with exactly these profiles on the records of the service. Those of a local source are open to
    /// all.
    void holdOnly(const QStringList& profiles);

    /// Saves a picture, named for the form factor too, when $TARVELLO_SCREENSHOTS is set.
    void screenshot(const QString& name) const { m_screen->screenshot(name + (isPhone() ? "-phone" : "-tablet")); }

private:
    void start();
    void stop();

    AppSetup m_setup;
    ScriptedTagReader m_tagReader;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<Relay> m_relay;
    std::unique_ptr<TarvelloApp> m_window;
    std::unique_ptr<ScreenDriver> m_screen;
};

} // namespace tarvello
