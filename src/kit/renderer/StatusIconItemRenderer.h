#pragma once

#include "kit/renderer/CheckBoxIconItemRenderer.h"

namespace tarvello {

/// The last link of the standard row: a frame and a field in the colours of the record's status, and the status's
/// name. A record without a status, or whose status has the colour 0, keeps the plain background.
class StatusIconItemRenderer : public CheckBoxIconItemRenderer
{
public:
    using CheckBoxIconItemRenderer::CheckBoxIconItemRenderer;

    QStringList texts() const override;

protected:
    Ink ink() const override;
    void drawBackground(QPainter& painter) const override;
    void drawParts(QPainter& painter, QRect& room) const override;

private:
    std::optional<StatusEnum> status() const { return kind()->statusFunction(data()); }
    std::optional<StatusEnum> coloredStatus() const;
    QColor veiled(const QColor& color) const;
};

} // namespace tarvello
