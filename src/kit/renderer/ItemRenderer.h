#pragma once

#include "model/vo/BaseVO.h"
#include "platform/ui/Component.h"

namespace tarvello {

/// How a list wants one of its rows shown.
struct RowState
{
    bool selected = false;
    bool down = false;
    bool dragged = false;
    bool dragEnabled = false;
    bool card = false; ///< Stands apart from its neighbours, with round corners.
    bool tile = false; ///< Lies in a strip, which sideways strokes turn.
};

/// The widget of one row of a `MyList`, which hands it record after record. Presses that it ignores are the list's.
class ItemRenderer : public Component
{
public:
    /// The room above and below a card.
    static constexpr int CARD_GAP = 4;

    /// None while the widget is put aside.
    const Ref<BaseVO>& data() const { return m_data; }
    const RowState& state() const { return m_state; }
    void present(Ref<BaseVO> data, const RowState& state);

    /// The part of the widget that the row fills, and its outline.
    QRect face() const;
    QPainterPath shape() const;

    /// Where a drag of the row starts, and where a drop counts as one onto it. Empty without such a part.
    virtual QRect dragRegion() const { return {}; }
    virtual QRect dropRegion() const { return {}; }

protected:
    /// Runs when the row gets another record (`replaced`), and whenever its record may have changed.
    virtual void dataChanged(bool /*replaced*/) {}

    virtual void drawBackground(QPainter& painter) const;
    virtual void drawContent(QPainter&) const {}
    void paintEvent(QPaintEvent* event) override;

private:
    Ref<BaseVO> m_data;
    RowState m_state;
};

} // namespace tarvello
