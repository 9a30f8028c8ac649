/*
 * Builds a screen from a header bar and a content column, and turns changes of its activity into
 * events. `ViewNavigator` calls `setActive`, which tells this screen's listeners and the
 * navigators that it holds; each of those does the same for its own top screen, so activity
 * spreads down through nested stacks.
 */
#include "platform/ui/View.h"

#include "platform/events/Callbacks.h"
#include "platform/ui/Callout.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewNavigator.h"

namespace tarvello {

using namespace Metrics;

View::View(const QString& title)
    : Surface(&Theme::page)
{
    static quint64 instances = 0;
    m_name = "View" + QString::number(++instances);

    // A tap on empty space ends the editing of a text.
    setFocusPolicy(Qt::ClickFocus);

    auto* column = columnLayout(this);
    m_actionBar = addTo<Surface>(column, "actionBar", &Theme::header);
    m_actionBar->setFixedHeight(HEADER);
    m_content = columnLayout(addTo<QWidget>(column, {}));
    // Index 1 is the content, which takes all the height that the fixed header leaves.
    column->setStretch(1, 1);

    auto* bar = rowLayout(m_actionBar, 0, {STEP / 2, 0, STEP / 2, 0});
    bar->addLayout(m_navigationContent = rowLayout());
    m_title = addTo<Label>(bar, "titleDisplay", title, TextStyle::Title, &Theme::onHeader);
    // The bar's margin of 4 and these 12 put the title 16 from the edge while no navigation button
    // stands before it.
    m_title->setContentsMargins(MARGIN - STEP / 2, 0, STEP, 0);
    // Ignoring the width hint lets a long title give way to the buttons instead of widening the
    // screen.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    bar->setStretchFactor(m_title, 1);
    bar->addLayout(m_actionContent = rowLayout(nullptr, STEP / 2));
}

ViewNavigator* View::navigator() const
{
    return dynamic_cast<ViewNavigator*>(parentWidget());
}

QString View::title() const
{
    return m_title->text();
}

void View::setTitle(const QString& title)
{
    m_title->setText(title);
}

void View::setActionBarVisible(bool visible)
{
    m_actionBar->setVisible(visible);
}

void View::setTabBarVisible(bool visible)
{
    if (std::exchange(m_tabBarVisible, visible) != visible)
        dispatchEvent(Event(Navigator::NAVIGATOR_CHANGE, Event::Bubbles));
}

void View::openMenu(QWidget* anchor)
{
    // The walk starts at this screen and stops at the first one that has items, so the menus of
    // outer screens are not merged in.
    for (QWidget* around = this; around; around = around->parentWidget()) {
        const auto* view = dynamic_cast<View*>(around);
        if (!view || view->viewMenuItems.isEmpty())
            continue;
        auto* menu = new Callout;
        menu->setObjectName("viewMenu");
        for (const ViewMenuItem& item : view->viewMenuItems)
            menu->addEntry(item.label, item.icon, item);
        menu->onCommit(view, [](const PopUpEvent& event) { event.data.value<ViewMenuItem>().value().chosen(); });
        return menu->open(anchor);
    }
}

void View::setActive(bool active)
{
    // The flag changes before any event goes out, so a listener that asks for the same state again
    // ends here.
    if (std::exchange(m_active, active) == active)
        return;
    // The outer screen is activated before the inner ones and deactivated after them, so an inner
    // screen is only told that it is active inside an active one.
    if (active) {
        notify(VIEW_ACTIVATE);
        setNestedActive(true);
    } else {
        setNestedActive(false);
        notify(VIEW_DEACTIVATE);
    }
}

void View::setNestedActive(bool active)
{
    // Navigators with another holder are left to that holder. The pointers are guarded because a
    // listener run by one navigator may delete another before its turn.
    QList<QPointer<Navigator>> nested;
    for (QWidget* inside : findChildren<QWidget*>()) {
        if (auto* navigator = dynamic_cast<Navigator*>(inside); navigator && navigator->holder() == this)
            nested.append(navigator);
    }
    for (const auto& navigator : nested) {
        if (navigator)
            navigator->setActive(active);
    }
}

void View::notify(const QString& type)
{
    guarded([&] { dispatchEvent(Event(type)); });
}

} // namespace tarvello
