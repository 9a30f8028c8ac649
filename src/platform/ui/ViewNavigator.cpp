/*
 * Runs a stack of screens, where each change retires the top screen and presents the new one.
 * Pushes and pops only queue their work; the queued step calls `retireTop`, directly or through
 * `popDownTo`, alters `m_stack` and ends in `presentTop`. That shows a screen that was kept or
 * builds a missing one from its stored factory and data. While the stack is inactive `presentTop`
 * does nothing, and `activeChanged` catches up later.
 */
#include "platform/ui/ViewNavigator.h"

#include "platform/events/Callbacks.h"

namespace tarvello {
namespace {

/// Makes a text that is being edited commit while its screen still listens.
void endEditing(View* view)
{
    if (view->isAncestorOf(view->window()->focusWidget()))
        view->setFocus();
}

} // namespace

ViewNavigator::ViewNavigator(ViewFactory firstView, Payload firstViewData, QString label)
    : m_stack{{std::move(firstView), std::move(firstViewData)}}
    , m_label(std::move(label))
{
    columnLayout(this);
}

void ViewNavigator::pushView(ViewFactory factory, Payload data)
{
    callLater(this, [this, entry = Entry{std::move(factory), std::move(data)}] {
        // `dismantle` may have emptied the stack since the push was asked for.
        if (m_stack.empty())
            return;
        retireTop();
        // Only the screen goes; its factory and data stay, and the null pointer makes `presentTop`
        // build it again. This has to precede `push_back`, which can move the entries and leave
        // `covered` dangling.
        if (View*& covered = m_stack.back().view; covered && !covered->keptWhileCovered)
            delete std::exchange(covered, nullptr);
        m_stack.push_back(entry);
        m_returned = {};
        presentTop();
    });
}

QList<Payload> ViewNavigator::screenData() const
{
    QList<Payload> data;
    for (const Entry& entry : m_stack)
        data.append(entry.data);
    return data;
}

void ViewNavigator::popView()
{
    callLater(this, [this] {
        // The length is tested when the step runs, so two quick pops on a stack of two remove one
        // screen and the second does nothing.
        if (length() <= 1)
            return;
        // The screen must be asked now, since `popDownTo` deletes it.
        m_returned = activeView() ? activeView()->createReturnObject() : Payload();
        popDownTo(length() - 1);
        presentTop();
    });
}

void ViewNavigator::popToFirstView()
{
    callLater(this, [this] {
        if (length() <= 1)
            return;
        m_returned = {};
        popDownTo(1);
        presentTop();
    });
}

void ViewNavigator::dismantle()
{
    // Popping first lets the top screen hear `REMOVING` before `VIEW_DEACTIVATE`, as on any other
    // departure.
    popDownTo(0);
    setActive(false);
}

View* ViewNavigator::activeView() const
{
    return m_stack.empty() ? nullptr : m_stack.back().view;
}

void ViewNavigator::setLabel(const QString& label)
{
    if (std::exchange(m_label, label) != label)
        dispatchEvent(Event(NAVIGATOR_CHANGE, Event::Bubbles));
}

void ViewNavigator::activeChanged()
{
    if (isActive()) {
        presentTop();
    } else if (View* view = activeView()) {
        endEditing(view);
        view->setActive(false);
    }
}

void ViewNavigator::popDownTo(int length)
{
    // Only the top needs retiring, as the screens below were retired when they were covered.
    // Entries without a screen hold null, which `delete` accepts.
    retireTop();
    while (this->length() > length) {
        const View* view = m_stack.back().view;
        m_stack.pop_back();

        // No handler of the screen is running here, and a deferred deletion would let its queued commit steps run.
        delete view;
    }
}

void ViewNavigator::retireTop()
{
    View* view = activeView();
    // `isHidden` is true only after an explicit hide, so a screen in a tab that is not on show
    // still gets its notices, and a retired one does not get them twice.
    if (!view || view->isHidden())
        return;
    endEditing(view);
    view->notify(View::REMOVING);
    view->setActive(false);
    view->clearFocus();
    view->hide();
}

void ViewNavigator::presentTop()
{
    if (!isActive() || m_stack.empty())
        return;
    if (activeView())
        activeView()->show();
    else
        build(m_stack.back());

    View* view = activeView();
    if (!view->isAncestorOf(window()->focusWidget()))
        view->setFocus();
    dispatchEvent(Event(NAVIGATOR_CHANGE, Event::Bubbles));
    view->setActive(true);
    m_returned = {};
}

void ViewNavigator::build(Entry& entry)
{
    // The entry points to the screen, and the screen has its data and parent, before the first
    // notice, so listeners can use `activeView`, `data` and `navigator`.
    View* view = entry.view = entry.factory();
    view->m_data = entry.data;
    layout()->addWidget(view);
    view->notify(View::ADDED_TO_STAGE);
    guarded([view] { view->validateNow(); });
    view->show();
    layout()->activate();
    view->notify(View::CREATION_COMPLETE);
}

} // namespace tarvello
