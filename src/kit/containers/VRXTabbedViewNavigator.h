#pragma once

#include "platform/ui/ViewNavigator.h"

namespace tarvello {

/// A set of screen stacks, one on show, over a bar with a tab for each. A tap on the selected tab does nothing.
///
/// The tabs and the selection change at once; the screens concerned hear of it from the event loop, so a change may be
/// made inside any of their handlers.
class VRXTabbedViewNavigator : public Navigator
{
public:
    explicit VRXTabbedViewNavigator(QWidget* parent = nullptr);

    /// Takes ownership. An index of -1 appends. The first stack added is selected.
    ViewNavigator* addNavigator(ViewNavigator* stack, int index = -1);
    void removeNavigator(int index);

    int length() const { return int(m_stacks.size()); }
    ViewNavigator* navigatorAt(int index) const { return m_stacks.value(index); }

    int selectedIndex() const { return int(m_stacks.indexOf(m_selected)); }
    void setSelectedIndex(int index);
    ViewNavigator* selectedNavigator() const { return m_selected; }
    View* activeView() const override;

    /// Pops every stack to its first screen.
    void resetViews();

    /// The bar shows while this is on, as it is at first, and the screen on top does not hide it.
    void setTabBarEnabled(bool enabled);

    /// The end of the bar, for buttons that open and close tabs.
    QBoxLayout* tabBarActions() const { return m_actions; }

protected:
    void activeChanged() override;
    void commitProperties() override;

private:
    class Tab;

    void updateStacks();
    void updateBar();

    QBoxLayout* m_area;
    Surface* m_bar;
    QBoxLayout* m_tabRow;
    QBoxLayout* m_actions;
    QList<ViewNavigator*> m_stacks;
    QList<ViewNavigator*> m_removed;
    QList<Tab*> m_tabs;
    ViewNavigator* m_selected = nullptr;
    bool m_barEnabled = true;
};

} // namespace tarvello
