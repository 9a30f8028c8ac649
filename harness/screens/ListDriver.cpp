/*
 * Turns a row's label into a point of the window and lets the screen driver act there. An action
 * that names a row goes through `indexOf`, which settles the loop and reads the labels from the
 * data provider, and then `rowAt`, which scrolls that row towards the middle and fetches its
 * widget. Because looking up a row scrolls the list, a point or row widget obtained earlier holds
 * only until the next lookup.
 */
#include "harness/screens/ListDriver.h"

#include "harness/Waiting.h"
#include "platform/ui/Pressable.h"

namespace tarvello {
namespace {

QPoint inWindow(const QWidget& widget, const QPoint& point)
{
    return widget.mapTo(widget.window(), point);
}

} // namespace

ListDriver::ListDriver(ScreenDriver& screen, MyList* list)
    : m_screen(screen)
    , m_list(required(list, "The list"))
{
}

ListDriver::ListDriver(ScreenDriver& screen, const QString& name)
    : ListDriver(screen, screen.find<MyList>(name))
{
}

QStringList ListDriver::labels() const
{
    settle();
    QStringList labels;
    for (const auto& record : m_list->dataProvider()->items())
        labels.append(m_list->rowKind().labelFunction(record));
    return labels;
}

QString ListDriver::selected() const
{
    settle();
    return m_list->rowKind().labelFunction(m_list->selectedItem());
}

QStringList ListDriver::allTexts() const
{
    settle();
    QStringList texts;
    for (int index = 0; index < m_list->dataProvider()->length(); ++index)
        texts.append(dynamic_cast<IconItemRenderer&>(rowAt(index)).texts().join(" | "));
    return texts;
}

void ListDriver::tap(const QString& row)
{
    m_screen.tap(pointOf(row));
}

void ListDriver::doubleTap(const QString& row)
{
    m_screen.doubleTap(pointOf(row));
}

QStringList ListDriver::openMenu(const QString& row)
{
    // A strip scrolls sideways, where a sideways swipe would compete with scrolling, so its menu
    // is opened by a right click.
    if (m_list->isStrip())
        m_screen.rightClick(pointOf(row));
    else
        m_screen.swipe(pointOf(row), {-Metrics::TOUCH_TARGET, 0});

    QStringList captions;
    for (const Pressable* button : m_screen.findAll<Pressable>()) {
        // The search covers the whole window, so buttons outside this list are dropped here.
        if (m_list->isAncestorOf(button))
            captions.append(button->accessibleName());
    }
    return captions;
}

void ListDriver::choose(const QString& row, const QString& caption)
{
    openMenu(row);
    for (const Pressable* button : m_screen.findAll<Pressable>(caption)) {
        if (m_list->isAncestorOf(button))
            return m_screen.tap(button);
    }
    throw Error("The menu of " + row + " does not offer " + caption);
}

void ListDriver::tick(const QString& row)
{
    const auto& widget = standardRow(row);
    if (widget.checkBoxRegion().isEmpty())
        throw Error("The row has no check box: " + row);
    m_screen.tap(inWindow(widget, widget.checkBoxRegion().center()));
}

bool ListDriver::canTick(const QString& row) const
{
    const auto& widget = standardRow(row);
    return widget.isEnabled() && !widget.checkBoxRegion().isEmpty() && widget.isCheckBoxEnabled();
}

void ListDriver::grab(const QString& row)
{
    if (!canDrag(row))
        throw Error("The row has no drag handle: " + row);
    const ItemRenderer& widget = rowOf(row);
    const QPoint handle = inWindow(widget, widget.dragRegion().center());
    m_screen.press(handle);
    // The pointer stays down after this short move to the left, so `drag` can carry on from here.
    m_screen.moveTo(handle - QPoint(Metrics::MARGIN, 0));
}

QPoint ListDriver::pointOf(const QString& row, double share) const
{
    const ItemRenderer& widget = rowOf(row);
    // In a row 40 high, a share of 0.05 gives y = 2, 0.5 gives 20 and 0.95 gives 38, which is how
    // dropping above, onto and below a row differ.
    return inWindow(widget, {widget.width() / 2, int(widget.height() * share)});
}

void ListDriver::pullToRefresh()
{
    settle();
    m_list->scroller().setPosition(0);
    m_screen.swipe(inWindow(*m_list, {m_list->width() / 2, Metrics::STEP}), {0, 2 * MyList::PULL_DISTANCE});
}

int ListDriver::indexOf(const QString& row) const
{
    const QStringList all = labels();
    const QStringList partial = all.filter(row);
    if (partial.isEmpty())
        throw Error("No row reads " + row + " among: " + all.join("; "));
    // An exact label wins over a partial one. Among "Lane 12" and "Lane 1", asking for "Lane 1"
    // gives 1, while "Lane" gives 0, the first that contains it. Of equal labels the first is
    // taken.
    return int(all.indexOf(all.contains(row) ? row : partial.first()));
}

ItemRenderer& ListDriver::rowAt(int index) const
{
    // In the middle of the view a held row does not make the list scroll.
    const QPoint away = m_list->rowRect(index).center() - m_list->rect().center();
    KineticScroller& scroller = m_list->scroller();
    // With the row's middle at 500 and the view's at 200, the position grows by 300. The widget is
    // fetched only after this, since scrolling changes which record a widget shows.
    scroller.setPosition(scroller.position() + (m_list->isStrip() ? away.x() : away.y()));
    return static_cast<ItemRenderer&>(*required(m_list->rowWidget(index), "A row of a list on show"));
}

StatusIconItemRenderer& ListDriver::standardRow(const QString& row) const
{
    // Raises `std::bad_cast` when the list draws its rows with another kind of renderer.
    return dynamic_cast<StatusIconItemRenderer&>(rowOf(row));
}

void ListDriver::drag(const QString& row, const ListDriver& other, const QString& target, double share)
{
    grab(row);
    m_screen.moveTo(other.pointOf(target, share));

    // The list may have scrolled while the row passed its edge.
    m_screen.moveTo(other.pointOf(target, share));
    m_screen.release();
}

} // namespace tarvello
