#pragma once

#include "kit/renderer/ItemRenderer.h"
#include "kit/renderer/RowKind.h"

namespace tarvello {

/// The first link of the standard row: figures, a picture, a label and a message. Each further link adds one part
/// of a `RowKind`.
class IconItemRenderer : public ItemRenderer
{
public:
    explicit IconItemRenderer(Ref<const RowKind> kind);

    /// The texts on show, from left to right; a figure reads "Lane 4".
    virtual QStringList texts() const;

protected:
    struct Ink
    {
        QColor text;
        QColor second;
        QColor accent;
    };

    const Ref<const RowKind>& kind() const { return m_kind; }
    virtual Ink ink() const;

    /// What is left of the face after the leading figures.
    virtual QRect contentArea() const;

    /// Draws the parts of the further links, and takes their room from `room`.
    virtual void drawParts(QPainter&, QRect& /*room*/) const {}

    void dataChanged(bool replaced) override;
    void drawContent(QPainter& painter) const override;

private:
    QList<RowFigure> shown(QList<RowFigure> figures) const;
    void drawFigures(QPainter& painter, const QList<RowFigure>& figures, int left) const;
    void drawPicture(QPainter& painter, const QRect& area) const;
    void drawTexts(QPainter& painter, const QRect& room) const;

    Ref<const RowKind> m_kind;
};

} // namespace tarvello
