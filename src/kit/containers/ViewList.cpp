/*
 * Lays out pages side by side, each in a tile as large as the list, and scrolls between them.
 * placePages() puts the tiles where the scroller's position says, positionChanged() turns that
 * position into a selection after a touch, and jumpToSelected() sets it from the selection.
 * Positions count shown pages only, while m_selected is an index into all pages, so the two are
 * converted through shownIndexes().
 */
#include "kit/containers/ViewList.h"

#include "platform/events/Callbacks.h"
#include "platform/ui/KineticScroller.h"

#include <QEvent>

namespace tarvello {

class ViewList::Pager : public KineticScroller
{
public:
    explicit Pager(QWidget* area)
        : KineticScroller(area, Qt::Horizontal)
    {
        paged = true;
    }

    bool enabled = true;

protected:
    Interest interestIn(const Stroke& stroke) const override
    {
        // The flag stops the user's scrolling only; turnPage() can still glide.
        return enabled ? KineticScroller::interestIn(stroke) : None;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return enabled && KineticScroller::eventFilter(watched, event);
    }
};

ViewList::ViewList(QWidget* parent)
    : Component(parent)
    , m_scroller(new Pager(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scroller->addEventListener(KineticScroller::SCROLLED, this, &ViewList::placePages);
    m_scroller->addEventListener(KineticScroller::TOUCH_INTERACTION_END, this, &ViewList::positionChanged);
}

ViewListItem* ViewList::addPage(const QString& name, const QString& label)
{
    // A page's own visibility is the screen's to set. The tile around it hides it while it is out of view, which keeps
    // Tab away from it.
    auto* page = addTo<ViewListItem>(columnLayout(new QWidget(this)), name, label);
    // A new child widget counts as hidden until it is shown, and shownIndexes() would leave it
    // out.
    page->show();
    page->installEventFilter(this);
    m_pages.append(page);
    pagesChanged();
    return page;
}

QList<int> ViewList::shownIndexes() const
{
    QList<int> shown;
    for (int index = 0; index < m_pages.size(); ++index) {
        // isHidden() is the page's own state; isVisible() would also be false for a page whose
        // tile is out of view.
        if (!m_pages[index]->isHidden())
            shown.append(index);
    }
    return shown;
}

void ViewList::setSelectedIndex(int index)
{
    if (index == m_selected || !shownIndexes().contains(index))
        return;
    m_selected = index;
    jumpToSelected();
    dispatchEvent(Event(CHANGE));
}

void ViewList::turnPage(int steps)
{
    const QList<int> shown = shownIndexes();
    // With pages 0, 2 and 3 shown and 2 selected, one step goes from place 1 to place 2, which is
    // page 3.
    const qsizetype place = shown.indexOf(m_selected) + steps;
    if (place < 0 || place >= shown.size())
        return;
    m_scroller->glideTo(double(place) * width());
    select(shown[place]);
}

void ViewList::setScrollingEnabled(bool enabled)
{
    m_scroller->enabled = enabled;
}

void ViewList::resizeEvent(QResizeEvent*)
{
    jumpToSelected();
}

bool ViewList::eventFilter(QObject*, QEvent* event)
{
    // These events tell of the page's own showing and hiding, even while its tile is hidden.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        guarded([this] { pagesChanged(); });
    return false;
}

void ViewList::positionChanged()
{
    // Rounds to the nearest place: at a width of 300, position 440 gives 1 and 460 gives 2. A
    // place without a page keeps the selection.
    if (width() > 0)
        select(shownIndexes().value(qFloor(m_scroller->position() / width() + 0.5), m_selected));
}

void ViewList::pagesChanged()
{
    const int before = m_selected;
    if (const QList<int> shown = shownIndexes(); !shown.contains(m_selected))
        m_selected = shown.value(0, -1);
    // Needed even if the selection stays, since a page shown or hidden before it shifts its
    // position. Listeners are told only afterwards.
    jumpToSelected();
    dispatchEvent(Event(PAGES_CHANGE));
    if (m_selected != before)
        dispatchEvent(Event(CHANGE));
}

void ViewList::select(int index)
{
    if (std::exchange(m_selected, index) != index)
        dispatchEvent(Event(CHANGE));
}

void ViewList::jumpToSelected()
{
    const QList<int> shown = shownIndexes();
    m_scroller->snapInterval = width();
    m_scroller->setMaximum(double(shown.size() - 1) * width());
    m_scroller->setPosition(double(shown.indexOf(m_selected)) * width());
    // Called outright because a resize at the first page leaves the position at 0, yet the tiles
    // need the new size.
    placePages();
}

void ViewList::placePages()
{
    QRect place = rect().translated(-qRound(m_scroller->position()), 0);
    for (const ViewListItem* page : std::as_const(m_pages)) {
        QWidget* tile = page->parentWidget();
        // At position 450 and width 300 the tiles start at -450, -150, 150 and 450, so the middle
        // two are in view. The minimum of 1 keeps the selected tile in view at zero width.
        const bool inView = !page->isHidden() && qAbs(place.left()) < std::max(width(), 1);
        // Hiding a tile that holds the focus would pass the focus on to another widget, so the
        // list takes it first.
        if (!inView && tile->isAncestorOf(window()->focusWidget()))
            setFocus();
        tile->setGeometry(place);
        tile->setVisible(inView);
        if (!page->isHidden())
            place.translate(width(), 0);
    }
}

} // namespace tarvello
