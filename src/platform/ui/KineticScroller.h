#pragma once

#include "platform/events/EventDispatcher.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Glide.h"

class QPainter;
class QWheelEvent;

namespace tarvello {

/// The scroll position of a widget along one axis, moved by drags, flicks and the wheel. The widget tells it how far
/// there is to go, and places or paints its content at `position()` on every `SCROLLED`.
class KineticScroller : public Gesture, public EventDispatcher
{
public:
    static constexpr auto SCROLLED = "scrolled"_L1;

    /// The user starts to scroll.
    static constexpr auto TOUCH_INTERACTION_START = "touchInteractionStart"_L1;

    /// The user lets go; `position()` is still where they held it.
    static constexpr auto RELEASED = "released"_L1;

    /// What the user set moving has come to rest.
    static constexpr auto TOUCH_INTERACTION_END = "touchInteractionEnd"_L1;

    KineticScroller(QWidget* area, Qt::Orientation orientation);

    /// From 0 to `maximum()`, and beyond either while the content is pulled past its end.
    double position() const { return m_position; }

    /// Jumps, and ends any glide. A drag under way goes on from there.
    void setPosition(double position);
    void glideTo(double position);

    /// The length of the content less that of the view.
    double maximum() const { return m_maximum; }
    void setMaximum(double maximum);

    bool isDragging() const { return m_dragging; }
    bool isMoving() const { return m_dragging || m_glide.isRunning(); }

    /// Draws a thin bar at the edge of the area that tells which part of the content is on show.
    void paintIndicator(QPainter& painter) const;

    Qt::Orientation orientation;
    double snapInterval = 0; ///< When set, the content comes to rest on a multiple of it.
    bool paged = false;      ///< A flick goes no further than the next multiple.
    bool pullable = false;   ///< The content can be pulled past its start even when all of it is on show.

protected:
    bool pressed(const Stroke& stroke) override;
    Interest interestIn(const Stroke& stroke) const override;
    void began(const Stroke& stroke) override;
    void moved(const Stroke& stroke) override;
    void released(const Stroke& stroke) override;
    void cancelled() override;
    void pressEnded() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double along(const QPointF& point) const { return orientation == Qt::Horizontal ? point.x() : point.y(); }
    double bounded(double position) const { return std::clamp(position, 0.0, m_maximum); }
    bool canMove(double distance) const;
    double restingPlace(double velocity) const;
    void comeToRest(double velocity);
    bool turnWheel(const QWheelEvent& event);
    void moveTo(double position);

    Glide m_glide;
    double m_position = 0;
    double m_maximum = 0;
    double m_held = 0; ///< Where the drag would have put the content if the ends did not resist.
    double m_lastOffset = 0;
    double m_wheelRest = 0;
    bool m_dragging = false;
    bool m_caught = false; ///< A press stopped a glide, which must still be brought to its end.
};

} // namespace tarvello
