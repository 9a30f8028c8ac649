/*
 * Keeps several screen stacks in one area and shows the selected one over a bar of tabs. Adding,
 * removing and selecting change the members at once and ask for a commit step, which deletes the
 * removed stacks, hides and deactivates the unselected ones and activates the selected one. The
 * tab at a place stands for whichever stack is there, so m_tabs and m_stacks must stay equally
 * long; updateBar() copies the labels across.
 */
#include "kit/containers/VRXTabbedViewNavigator.h"

#include "platform/events/Callbacks.h"
#include "platform/ui/Pressable.h"

#include <QPainter>

namespace tarvello {

using namespace Metrics;

class VRXTabbedViewNavigator::Tab : public Pressable
{
public:
    Tab()
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setMinimumHeight(TOUCH_TARGET);
    }

    void display(const QString& label, bool selected)
    {
        setAccessibleName(label);
        m_selected = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        constexpr int MARK = 3;
        const Theme& theme = Theme::current();
        QPainter painter(this);
        if (m_selected) {
            painter.fillRect(rect(), theme.selection);
            painter.fillRect(0, 0, width(), MARK, theme.accent);
        }
        drawFeedback(painter, rect(), theme.accent, MARK);
        drawLine(painter, rect().adjusted(MARGIN, 0, -MARGIN, 0), accessibleName(), TextStyle::Action,
                 m_selected ? theme.accent : theme.secondText, Qt::AlignHCenter);
    }

private:
    bool m_selected = false;
};

VRXTabbedViewNavigator::VRXTabbedViewNavigator(QWidget* parent)
    : Navigator(parent)
{
    auto* column = columnLayout(this);
    m_area = columnLayout(addTo<QWidget>(column, {}));
    column->setStretch(0, 1);
    m_bar = addTo<Surface>(column, "tabBar", &Theme::card, Qt::TopEdge);
    m_bar->hide();

    auto* bar = rowLayout(m_bar);
    bar->addLayout(m_tabRow = rowLayout(), 1);
    bar->addLayout(m_actions = rowLayout());
    addEventListener(NAVIGATOR_CHANGE, this, &VRXTabbedViewNavigator::updateBar);
}

ViewNavigator* VRXTabbedViewNavigator::addNavigator(ViewNavigator* stack, int index)
{
    // An index past the end appends too: 7 among three stacks becomes 3.
    m_stacks.insert(index < 0 ? length() : std::min(index, length()), stack);
    m_area->addWidget(stack);
    stack->hide();

    // Tabs are alike but for their place, so the new one always goes last.
    auto* tab = addTo<Tab>(m_tabRow, "tab" + QString::number(m_tabs.size()));
    // The size is read before the append, so it is the new tab's own place. It stays right because
    // removal takes the last tab as well.
    tab->addEventListener(Pressable::CLICK, this, [this, place = int(m_tabs.size())] { setSelectedIndex(place); });
    m_tabs.append(tab);

    if (!m_selected)
        m_selected = stack;
    invalidateProperties();
    return stack;
}

void VRXTabbedViewNavigator::removeNavigator(int index)
{
    if (!navigatorAt(index))
        return;
    // Only set aside here, as the call may come from a handler of one of its screens;
    // commitProperties() deletes it.
    m_removed.append(m_stacks.takeAt(index));
    m_tabs.last()->hide();
    m_tabs.takeLast()->deleteLater();
    if (m_selected == m_removed.last())
        m_selected = navigatorAt(std::min(index, length() - 1));
    invalidateProperties();
}

void VRXTabbedViewNavigator::setSelectedIndex(int index)
{
    if (ViewNavigator* stack = navigatorAt(index); stack && std::exchange(m_selected, stack) != stack)
        invalidateProperties();
}

View* VRXTabbedViewNavigator::activeView() const
{
    return m_selected ? m_selected->activeView() : nullptr;
}

void VRXTabbedViewNavigator::resetViews()
{
    for (ViewNavigator* stack : std::as_const(m_stacks))
        stack->popToFirstView();
}

void VRXTabbedViewNavigator::setTabBarEnabled(bool enabled)
{
    m_barEnabled = enabled;
    updateBar();
}

void VRXTabbedViewNavigator::activeChanged()
{
    updateStacks();
}

void VRXTabbedViewNavigator::commitProperties()
{
    // The list is emptied first, so a stack removed by a handler during dismantle() waits for the
    // next commit step.
    for (ViewNavigator* stack : std::exchange(m_removed, {})) {
        stack->dismantle();
        delete stack;
    }
    updateStacks();
}

void VRXTabbedViewNavigator::updateStacks()
{
    // The screens' handlers may change the tabs again; the commit step that they ask for then follows this one.
    ViewNavigator* selected = m_selected;
    // Joining the lists makes a copy, which handlers cannot change during the loop. It includes
    // removed stacks, since activeChanged() can come before the commit step.
    for (ViewNavigator* stack : m_stacks + m_removed) {
        if (stack != selected) {
            stack->setActive(false);
            stack->hide();
        }
    }
    if (selected) {
        selected->show();
        guarded([&] { selected->setActive(isActive()); });
    }
    updateBar();
}

void VRXTabbedViewNavigator::updateBar()
{
    for (int index = 0; index < length(); ++index)
        m_tabs[index]->display(m_stacks[index]->label(), m_stacks[index] == m_selected);
    // With the bar enabled but no screen on top, the bar stays as it was. With it disabled, the
    // left operand keeps a null view from being read.
    if (const View* view = activeView(); view || !m_barEnabled)
        m_bar->setVisible(m_barEnabled && view->tabBarVisible());
}

} // namespace tarvello
