#pragma once

#include "kit/renderer/IconItemRenderer.h"
#include "platform/ui/Glide.h"

namespace tarvello {

class ItemRendererContextMenu;

/// Adds the menu that a swipe to the left, or a right click, slides over the row. It slides out again at
/// "scrollingStarted", and goes at once when the row gets another record.
class MenuIconItemRenderer : public IconItemRenderer
{
public:
    explicit MenuIconItemRenderer(Ref<const RowKind> kind);

protected:
    void dataChanged(bool replaced) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Swipe;
    enum class MenuState { Closed, SlidingIn, Open, SlidingOut };

    void onSwipe();
    void onScrollingStarted();
    void wipeOut();
    void removeMenu();
    void slideTo(double share);

    ItemRendererContextMenu* m_menuBar = nullptr;
    MenuState m_menuState = MenuState::Closed;
    double m_share = 0; ///< How much of the row the menu covers.
    Glide m_wipe;
};

} // namespace tarvello
