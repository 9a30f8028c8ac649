#pragma once

#include "platform/ui/Component.h"

namespace tarvello {

/// A component that answers a tap, a click, or Space and Enter while it has the focus. A press that travels is a
/// scroll or a swipe, and gives no click.
class Pressable : public Component
{
public:
    static constexpr auto CLICK = "click"_L1;

    explicit Pressable(QWidget* parent = nullptr);

    /// Acts as if tapped, unless disabled.
    void click();

protected:
    /// Sends "click".
    virtual void clicked();

    bool isPressed() const { return m_pressedAt.has_value(); }

    /// Shades `shape` with `ink` while pressed, and rings it while it has the keyboard's focus.
    void drawFeedback(QPainter& painter, const QRectF& shape, const QColor& ink, int radius) const;

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool endPress();
    bool hasTravelled(const QMouseEvent& event) const;

    std::optional<QPointF> m_pressedAt;
    bool m_focusedByKeyboard = false;
};

} // namespace tarvello
