#pragma once

#include "platform/ui/Navigator.h"
#include "platform/ui/View.h"

namespace tarvello {

using ViewFactory = std::function<View*()>;

template <class Screen>
ViewFactory viewFactory()
{
    return [] { return new Screen; };
}

/// A stack of screens, of which the top one is built and shown once the stack is active.
///
/// Pushes and pops are carried out from the event loop, in the order they were asked for, so a screen may ask for one
/// inside any of its handlers and outlives that handler.
class ViewNavigator : public Navigator
{
public:
    explicit ViewNavigator(ViewFactory firstView, Payload firstViewData = {}, QString label = {});

    void pushView(ViewFactory factory, Payload data = {});

    template <class Screen>
    void pushView(Payload data = {})
    {
        pushView(viewFactory<Screen>(), std::move(data));
    }

    /// The first screen is never popped.
    void popView();
    void popToFirstView();

    /// Takes every screen away, with its notices, before the stack itself is deleted. For the holder of the stack.
    void dismantle();

    int length() const { return int(m_stack.size()); }

    /// The data of each screen of the stack, from the first, whether it is built or covered.
    QList<Payload> screenData() const;
    View* activeView() const override;

    /// What the screen just popped handed back. It lasts until the screen below has been activated.
    const Payload& poppedViewReturnedObject() const { return m_returned; }

    /// The caption of the stack's tab.
    const QString& label() const { return m_label; }
    void setLabel(const QString& label);

protected:
    void activeChanged() override;

private:
    struct Entry
    {
        ViewFactory factory;
        Payload data;
        View* view = nullptr;
    };

    void popDownTo(int length);
    void retireTop();
    void presentTop();
    void build(Entry& entry);

    std::vector<Entry> m_stack;
    Payload m_returned;
    QString m_label;
};

} // namespace tarvello
