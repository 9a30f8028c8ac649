/*
 * Drives the real application window through a screen driver and turns what it measures into
 * figures. Rows owns the window, the facade that watches it and a watchdog, and its public steps
 * share the state of the screen, so they depend on their order: openMeet selects the meet that
 * memory reads and shows the events list that memoryGrowth works on. The timed steps read the
 * clock around an input and the wait for its effect. The two run functions fix the order, with the
 * stall figure last.
 */
#include "ScreenRows.h"

#include "Bench.h"
#include "MeetImport.h"
#include "Watchdog.h"
#include "app/ApplicationFacade.h"
#include "app/TarvelloApp.h"
#include "harness/StartedFacade.h"
#include "harness/Waiting.h"
#include "harness/screens/ListDriver.h"
#include "kit/components/MyList.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "platform/ui/Glide.h"
#include "platform/ui/KineticScroller.h"
#include "platform/ui/Theme.h"

#include <QFile>

namespace tarvello::ScreenRows {
namespace {

constexpr double MEGABYTE = 1024 * 1024;

/// The facade of the window.
class WindowWatch : public WatchedFacade
{
public:
    explicit WindowWatch(const QString& sources)
        : WatchedFacade(sources)
    {
        watch(ApplicationFacade::getInstance());
    }
};

/// A line of /proc/self/status, such as "VmHWM", in bytes.
double statusOf(const QByteArray& field)
{
    // The line reads like "VmHWM:   123456 kB"; the text after the colon is trimmed and cut at the
    // space, and 123456 times 1024 gives 126,418,944 bytes. A file that did not open reads as
    // empty and ends in the error below.
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() * 1024;
    }
    throw Error("The process status has no " + QString::fromLatin1(field));
}

class Rows
{
public:
    // The environment is set while the members are built, ahead of the window, and the watching
    // facade is added only once the window has its navigator. With a server the steps start logged
    // in.
    Rows(const QString& sources, const OptionalText& server)
        : m_sources("TARVELLO_SOURCES", sources)
        , m_server("TARVELLO_SERVER", server)
        , m_window(TarvelloApp::DEFAULT_SIZE)
        , m_screen(m_window)
    {
        m_screen.setSettling(false);
        waitOrRaise("the application to start", [this] { return m_window.tabbedNavigator() != nullptr; });
        m_app.emplace(sources);
        m_app->finishWork();
        if (server)
            m_app->logIn("olivia");
    }

    Figure openMeet()
    {
        const ListDriver meets(m_screen, "vcList");
        waitOrRaise("the meets list", [&] { return meets.list().dataProvider()->length() > 0; });
        // Looked up before the clock starts, so that finding and scrolling to the row is not
        // timed.
        const QPoint row = meets.pointOf("Championship");

        m_watchdog.watch("open_meet");
        const double start = nowMillis();
        m_screen.tap(row);
        m_app->finishWork();
        const double millis = nowMillis() - start;
        m_watchdog.pause();

        // The clock has been read by now, so turning the page to count the events adds nothing to
        // the figure.
        showPage("Events");
        const int events = m_screen.find<MyList>("eventList")->dataProvider()->length();
        Figure figure{"open_meet", millis, 200, "ms", u"%1 events listed"_s.arg(events)};
        // A quick opening that lists fewer or more than 200 events does not pass.
        figure.sound = events == 200;
        return figure;
    }

    /// Opens each event as its screen does, down to its results.
    Figure memory()
    {
        // Needs the selection that openMeet left in the meets list.
        const auto meet = required(as<MeetVO>(m_screen.find<MyList>("vcList")->selectedItem()), "The selected meet");
        m_watchdog.watch("memory");
        for (const auto& event : meet->meetEvents())
            m_app->send(ModelNotifications::SELECT_MEET_EVENT, event);
        m_app->finishWork();
        m_watchdog.pause();
        // This is the peak since the process began, not the present size, so whatever ran earlier
        // is part of it. It is therefore read before the thousand cycles of memoryGrowth.
        return {"memory", statusOf("VmHWM") / MEGABYTE, 120, "MB", "peak resident size"};
    }

    /// Without motion, as memory does not depend on it and screens are in place at once.
    Figure memoryGrowth()
    {
        Glide::setMotionEnabled(false);
        constexpr int WARM_UP = 10;
        constexpr int CYCLES = 1'000;
        constexpr int REFRESH_EVERY = 10;
        // Ten cycles and one refresh go ahead of the first reading, so that what is allocated on
        // first use does not count as growth.
        for (int cycle = 0; cycle < WARM_UP; ++cycle)
            pushAndPop(cycle);
        pullToRefresh();
        const double before = statusOf("VmRSS");
        m_watchdog.watch("memory_growth");
        const double start = nowMillis();
        int refreshed = 0;
        for (int cycle = 0; cycle < CYCLES; ++cycle) {
            pushAndPop(cycle);
            // Cycles 0, 10, 20 and so on to 990 refresh, which makes 100 refreshes; the figure is
            // sound only if every one of them fetched a list again.
            if (cycle % REFRESH_EVERY == 0)
                refreshed += pullToRefresh() ? 1 : 0;
        }
        const double after = statusOf("VmRSS");
        m_watchdog.pause();
        Glide::setMotionEnabled(true);
        // The growth is the total over all cycles, so the limit of 5 MB leaves about 5 KB to a
        // cycle. It is negative, and holds, when the process has shrunk.
        Figure figure{"memory_growth", (after - before) / MEGABYTE, 5, "MB",
                      u"1,000 screens at %1 ms each, %2 refreshes"_s.arg((nowMillis() - start) / CYCLES, 0, 'f', 0)
                          .arg(refreshed)};
        figure.sound = refreshed == CYCLES / REFRESH_EVERY;
        return figure;
    }

    QList<Figure> scrollAndFilter()
    {
        m_screen.tap(ListDriver(m_screen, "vcList").pointOf("Big field"));
        m_app->finishWork();
        showPage("Competitors");
        auto* list = m_screen.find<MyList>("competitorList");
        const int rows = list->dataProvider()->length();
        // Fewer rows would make both figures look better than they are, so this raises an error
        // instead of marking them unsound.
        if (rows != 10'000)
            throw Error(u"The competitors list has %1 rows"_s.arg(rows));
        // A braced list is evaluated from left to right, so the scrolling is over before the
        // filter is typed.
        return {scroll(*list), filter(*list)};
    }

    Figure stall() const { return {"stall", m_watchdog.longestBlock(), 100, "ms", "in " + m_watchdog.longestRow()}; }

private:
    /// Without motion, so that the page is in place when this returns.
    void showPage(const QString& label)
    {
        // The setting is global to the process, so it is switched back on before the scroll and
        // filter steps measure with motion.
        Glide::setMotionEnabled(false);
        m_screen.showPage(label);
        m_app->finishWork();
        Glide::setMotionEnabled(true);
    }

    void pushAndPop(int cycle)
    {
        // What the screens hear is the bench's own record, and must not grow with the cycles.
        m_app->heard.clear();
        const ListDriver events(m_screen, "eventList");
        // Takes the first five events in turn, so the list has to hold at least five. The double
        // tap opens the screen, and the wait after it lets the back button appear before it is
        // tapped.
        m_screen.doubleTap(events.pointOf(events.labels().at(cycle % 5)));
        m_app->finishWork();
        m_screen.tap("btnBack");
        m_app->finishWork();
    }

    /// Answers whether a list was fetched again.
    bool pullToRefresh()
    {
        // Leaves only what this pull causes, so that an earlier refresh cannot count for it.
        m_app->heard.clear();
        ListDriver(m_screen, "eventList").pullToRefresh();
        m_app->finishWork();
        return std::ranges::any_of(
            m_app->heard, [](const Notification& heard) { return heard.name.endsWith(ModelNotifications::REFRESHED); });
    }

    /// Drags the list up by a finger's step at a time; each step is one frame.
    Figure scroll(MyList& list)
    {
        constexpr int GESTURES = 6;
        constexpr int STEPS = 40;
        constexpr int STEP = 12;
        QList<double> frames;
        m_watchdog.watch("scroll");
        for (int gesture = 0; gesture < GESTURES; ++gesture) {
            // Starts near the lower edge, which leaves room to drag upwards: 40 steps of 12 pixels
            // make 480 pixels a gesture.
            QPoint point = list.mapTo(&m_window, QPoint(list.width() / 2, list.height() - Metrics::STEP));
            m_screen.press(point);
            // Works off the press first, so that its cost does not fall into the first frame.
            settle();
            for (int step = 0; step < STEPS; ++step) {
                point.ry() -= STEP;
                const double start = nowMillis();
                m_screen.moveTo(point, 1);
                settle();
                frames << nowMillis() - start;
            }
            m_screen.release();
            settle();
        }
        m_watchdog.pause();
        // Six gestures of 40 steps give 240 frames, and the 99th percentile is the 238th in order,
        // so the two slowest do not count.
        Figure figure{"scroll", percentile(frames, 0.99), 8, "ms", u"%1 frames"_s.arg(frames.size())};
        // If the drag had not moved the list, the frames would be fast for nothing.
        figure.sound = list.scroller().position() > 0;
        return figure;
    }

    /// Types a name into the filter a key at a time, and takes it out again; each key is timed to the list painted.
    Figure filter(MyList& list)
    {
        const QString typed = "Field12";
        m_screen.tap("filterPrompt");
        settle();

        QList<double> keys;
        int narrowest = list.dataProvider()->length();
        m_watchdog.watch("filter");
        const auto timed = [&](const std::function<void()>& key) {
            const double start = nowMillis();
            key();
            settle();
            keys << nowMillis() - start;
            // The smallest row count seen after any key shows how far the filter narrowed the
            // list.
            narrowest = std::min(narrowest, list.dataProvider()->length());
        };
        // Seven letters and then seven backspaces make 14 timed keys.
        for (const QChar letter : typed)
            timed([&] { m_screen.type(letter); });
        for (int count = 0; count < typed.size(); ++count)
            timed([&] { m_screen.pressKey(Qt::Key_Backspace); });
        m_watchdog.pause();

        // The slowest key counts here, not a percentile, so a single slow one breaks the limit.
        Figure figure{"filter", *std::ranges::max_element(keys), 30, "ms",
                      u"slowest of %1 keys, down to %2 rows"_s.arg(keys.size()).arg(narrowest)};
        // Sound only if the name really narrowed the list and taking it out brought all rows back.
        figure.sound = narrowest < 200 && list.dataProvider()->length() == 10'000;
        return figure;
    }

    // The order of the members matters: the variables are set before the window is built and, as
    // members are destroyed in reverse, are restored only after it is gone.
    ScopedVariable m_sources;
    ScopedVariable m_server;
    TarvelloApp m_window;
    ScreenDriver m_screen;
    std::optional<WindowWatch> m_app;
    Watchdog m_watchdog;
};

} // namespace

QList<Figure> runShared(const QString& server)
{
    Rows rows("Shared", server);
    QList<Figure> figures{rows.openMeet()};
    figures << rows.memory();
    Bench::note("screens: pushing and popping");
    // The left side of << is evaluated first, so the stall is read after the growth cycles and
    // takes them in.
    figures << rows.memoryGrowth() << rows.stall();
    return figures;
}

QList<Figure> runLocal()
{
    Rows rows("Local", std::nullopt);
    // Here too the scrolling and filtering run before the stall is read.
    return rows.scrollAndFilter() << rows.stall();
}

} // namespace tarvello::ScreenRows
