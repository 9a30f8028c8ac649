/*
 * Shows the pages of a list as dots between two buttons that turn them. The selection stays with
 * the list: a button calls turnPage(), the list's events ask for a commit step, and
 * commitProperties() then sizes the space for the dots, sets the buttons and repaints. Places here
 * count shown pages only, unlike the list's own indexes.
 */
#include "kit/containers/PageControl.h"

#include "platform/ui/Button.h"

#include <QPainter>

namespace tarvello {
namespace {

constexpr int DOT_RADIUS = 5;
constexpr int DOT_PITCH = 22;

} // namespace

PageControl::PageControl(ViewList* list, QWidget* parent)
    : Surface(&Theme::card, Qt::TopEdge, parent)
{
    setFixedHeight(Metrics::TOUCH_TARGET + 1);
    auto* bar = rowLayout(this, Metrics::STEP);
    bar->addStretch();
    m_previous = addTurnButton("btnPreviousPage", "Previous page", "chevron_left", -1);
    m_dots = addTo<QWidget>(bar, {});
    m_next = addTurnButton("btnNextPage", "Next page", "chevron_right", 1);
    bar->addStretch();
    setList(list);
}

void PageControl::setList(ViewList* list)
{
    if (m_list)
        m_list->removeEventListeners(this);
    m_list = list;
    if (list) {
        list->addEventListener(ViewList::CHANGE, this, &PageControl::invalidateProperties);
        list->addEventListener(ViewList::PAGES_CHANGE, this, &PageControl::invalidateProperties);
    }
    invalidateProperties();
}

void PageControl::setMaxItems(int count)
{
    if (std::exchange(m_maxItems, count) != count)
        invalidateProperties();
}

int PageControl::length() const
{
    return m_list ? int(m_list->shownIndexes().size()) : 0;
}

int PageControl::selectedIndex() const
{
    // With page 1 of three hidden, selecting page 2 gives place 1.
    return m_list ? int(m_list->shownIndexes().indexOf(m_list->selectedIndex())) : -1;
}

int PageControl::filledDot() const
{
    const int dots = dotCount();
    const int selected = selectedIndex();
    if (dots == length())
        return selected;
    // With 10 pages and 5 dots, places 0 and 1 fill their own dots, 2 to 7 the middle dot 2, and 8
    // and 9 dots 3 and 4.
    if (selected > length() - dots / 2.0)
        return selected - length() + dots;
    return selected < dots / 2.0 ? selected : dots / 2;
}

void PageControl::commitProperties()
{
    m_dots->setFixedWidth(dotCount() * DOT_PITCH);
    m_previous->setVisible(length() > 1);
    m_next->setVisible(length() > 1);

    // Disabling the button that has the focus would pass the focus to whatever comes next on the screen.
    for (const auto& [button, usable] :
         {std::pair(m_previous, selectedIndex() > 0), {m_next, selectedIndex() < length() - 1}}) {
        if (!usable && button->hasFocus())
            setFocus();
        button->setEnabled(usable);
    }
    update();
}

void PageControl::paintEvent(QPaintEvent* event)
{
    Surface::paintEvent(event);
    const QColor color = Theme::current().accent;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    painter.setPen(QPen(color, 2));

    // Centres the row of dots: at a width of 300, three dots start at (300 - 44) / 2 = 128 and
    // follow at 150 and 172.
    QPoint centre((width() - (dotCount() - 1) * DOT_PITCH) / 2, (height() + 1) / 2);
    for (int dot = 0; dot < dotCount(); ++dot, centre.rx() += DOT_PITCH) {
        painter.setBrush(dot == filledDot() ? color : Qt::transparent);
        painter.drawEllipse(centre, DOT_RADIUS, DOT_RADIUS);
    }
}

Button* PageControl::addTurnButton(const QString& name, const QString& label, const QString& icon, int steps)
{
    auto* button = addTo<Button>(layout(), name, Button::Kind::PlainIcon, label, icon);
    button->addEventListener(Button::CLICK, this, [this, steps] {
        // Read at the click, so the buttons serve whichever list was set last, and do nothing once
        // it is gone.
        if (m_list)
            m_list->turnPage(steps);
    });
    return button;
}

} // namespace tarvello
