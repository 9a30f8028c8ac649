#pragma once

#include "kit/renderer/ContextMenuButton.h"
#include "platform/ui/Component.h"

#include <QPainterPath>

namespace tarvello {

/// The bar of buttons that slides over a row. The buttons that apply to the row's record share its width.
class ItemRendererContextMenu : public Component
{
public:
    /// Sent when a button is pressed, before its action runs.
    static constexpr auto CHOSEN = "chosen"_L1;

    ItemRendererContextMenu(const QList<ContextMenuButton>& entries, QWidget* row);

    /// Works out every button's caption and presence.
    void setData(const Ref<BaseVO>& data);

    /// The outline, in the row's coordinates, to which the bar is cut.
    void setOutline(const QPainterPath& outline);

protected:
    void resizeEvent(QResizeEvent* event) override;

    /// Keeps a press between the buttons from the row underneath.
    void mousePressEvent(QMouseEvent*) override {}

private:
    class Key;

    void placeKeys();

    QList<Key*> m_keys;
    Ref<BaseVO> m_data;
    QPainterPath m_outline;
};

} // namespace tarvello
