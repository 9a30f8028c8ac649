#pragma once

#include "kit/renderer/DraggableIconItemRenderer.h"

namespace tarvello {

/// Adds the check box. It always shows what the record holds, so a change that the screen refuses never looks made.
class CheckBoxIconItemRenderer : public DraggableIconItemRenderer
{
public:
    using DraggableIconItemRenderer::DraggableIconItemRenderer;

    /// Where a tap counts as one on the box; empty while no box is to be seen.
    QRect checkBoxRegion() const;
    bool isTicked() const { return kind()->checkBoxFunction(data()); }
    bool isCheckBoxEnabled() const { return kind()->checkBoxEnabledFunction(data()); }

protected:
    QRect contentArea() const override;
    void drawParts(QPainter& painter, QRect& room) const override;
    void dataChanged(bool replaced) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool boxTakesRoom() const;
    bool boxAtRight() const { return kind()->checkBoxAlignment == Qt::AlignRight; }

    bool m_boxPressed = false;
};

} // namespace tarvello
