/*
 * Opens a menu bar over the row at a swipe and takes it away again. onSwipe builds the bar and
 * starts the glide in; a chosen button or a scroll starts the glide out, which ends in removeMenu.
 * The bar exists whenever the state is other than Closed, and m_share holds how far it has come,
 * so that a resize or a change of direction carries on from there.
 */
#include "kit/renderer/MenuIconItemRenderer.h"

#include "kit/events/ScrollingEvent.h"
#include "kit/renderer/ItemRendererContextMenu.h"
#include "platform/ui/Gesture.h"

namespace tarvello {
namespace {

using namespace std::chrono_literals;

constexpr auto WIPE_IN = 300ms;
constexpr auto WIPE_OUT = 150ms;

} // namespace

class MenuIconItemRenderer::Swipe : public Gesture
{
public:
    explicit Swipe(MenuIconItemRenderer& row)
        : Gesture(&row)
        , m_row(row)
    {
    }

protected:
    Interest interestIn(const Stroke& stroke) const override
    {
        const bool leftward = stroke.orientation() == Qt::Horizontal && stroke.offset().x() < 0;
        // The drag handle keeps its strokes only while the menu is closed; once it is open, the
        // menu lies over the handle.
        const bool onHandle =
            m_row.m_menuState == MenuState::Closed && m_row.dragRegion().contains(inArea(stroke.start));
        return leftward && !onHandle && !m_row.state().tile ? Keen : None;
    }

    void began(const Stroke&) override { m_row.onSwipe(); }

    bool swiped(const QPointF&, int offsetX) override
    {
        // A repeat after began does no harm, since onSwipe returns unless the menu is closed.
        if (offsetX < 0)
            m_row.onSwipe();
        return offsetX < 0;
    }

private:
    MenuIconItemRenderer& m_row;
};

MenuIconItemRenderer::MenuIconItemRenderer(Ref<const RowKind> kind)
    : IconItemRenderer(std::move(kind))
    , m_wipe([this](double share) { slideTo(share); })
{
    if (!this->kind()->menuBar.isEmpty())
        new Swipe(*this);
}

void MenuIconItemRenderer::dataChanged(bool replaced)
{
    IconItemRenderer::dataChanged(replaced);
    if (!m_menuBar)
        return;
    // The bar's buttons speak of the old record, so another one ends the menu without a glide. For
    // the same record the captions and the choice of buttons are merely worked out anew.
    if (replaced || !isEnabled())
        removeMenu();
    else
        m_menuBar->setData(data());
}

void MenuIconItemRenderer::resizeEvent(QResizeEvent*)
{
    if (m_menuBar)
        slideTo(m_share);
}

void MenuIconItemRenderer::paintEvent(QPaintEvent* event)
{
    // The row would show at the soft edges of the menu's corners.
    if (m_share < 1)
        IconItemRenderer::paintEvent(event);
}

void MenuIconItemRenderer::onSwipe()
{
    if (m_menuState != MenuState::Closed || !data() || data()->isDestroyed())
        return;
    ScrollingEvent::announce();
    ScrollingEvent::runtime().addEventListener(ScrollingEvent::SCROLLING_STARTED, this,
                                               &MenuIconItemRenderer::onScrollingStarted);

    m_menuBar = new ItemRendererContextMenu(kind()->menuBar, this);
    m_menuBar->addEventListener(ItemRendererContextMenu::CHOSEN, this, &MenuIconItemRenderer::wipeOut);
    m_menuBar->setData(data());
    slideTo(0);
    m_menuBar->show();
    m_menuState = MenuState::SlidingIn;
    m_wipe.start(0, 1, WIPE_IN, [this] { m_menuState = MenuState::Open; });
}

void MenuIconItemRenderer::onScrollingStarted()
{
    if (m_menuState == MenuState::Open)
        wipeOut();
}

void MenuIconItemRenderer::wipeOut()
{
    // A second tap must not act again, nor hit the button that slides under the finger.
    m_menuBar->setEnabled(false);
    m_menuState = MenuState::SlidingOut;
    // Starts from the share reached, not from 1, because a button can be pressed while the bar is
    // still sliding in. At a share of 0.4 the bar turns back from there without a jump.
    m_wipe.start(m_share, 0, WIPE_OUT, [this] { removeMenu(); });
}

void MenuIconItemRenderer::removeMenu()
{
    // Stopped first: a further step of the glide would call slideTo, which needs the bar that is
    // given up below.
    m_wipe.stop();
    m_menuState = MenuState::Closed;
    m_share = 0;
    m_menuBar->hide();
    // The pointer is cleared at once, but the bar lives on until control is back in the event
    // loop, as this may run inside a call from one of its own buttons.
    std::exchange(m_menuBar, nullptr)->deleteLater();
    update();
}

void MenuIconItemRenderer::slideTo(double share)
{
    m_share = share;
    // The bar keeps the full width of the face and is only shifted. On a face 400 wide, a share of
    // 0.25 moves it 300 to the right, so 100 of the row is covered.
    m_menuBar->setGeometry(face().translated(qRound((1 - share) * face().width()), 0));
    m_menuBar->setOutline(shape());
    update();
}

} // namespace tarvello
