#pragma once

#include <QObject>
#include <QPointF>

class QWidget;

namespace tarvello {

/// One press of a finger or of the left mouse button, as far as it has got. Points are in the window's coordinates.
struct Stroke
{
    QPointF start;
    QPointF position;
    QPointF velocity; ///< Pixels a second; known at the release.

    QPointF offset() const { return position - start; }
    Qt::Orientation orientation() const
    {
        return qAbs(offset().x()) > qAbs(offset().y()) ? Qt::Horizontal : Qt::Vertical;
    }
};

/// A widget's bid for the strokes that start on it or on any widget inside it.
///
/// A stroke that stays where it began is a tap, and reaches the pressed widget as ordinary mouse events. Once it has
/// moved a few pixels the gestures around that widget are asked, the innermost first, and one of them gets the rest of
/// it. The pressed widget then sees the button released far outside itself, so it must count only a release inside as a
/// tap. Strokes are read from the window's mouse events, which Qt also makes from touches.
class Gesture : public QObject
{
public:
    enum Interest {
        None,
        Fallback, ///< Takes the stroke only if no gesture further out is keen.
        Keen,
    };

    /// Belongs to `area`, and rests while that is disabled. Of two gestures on one widget the later is asked first.
    explicit Gesture(QWidget* area);

    QWidget* area() const;

protected:
    /// Hears every press. True keeps it from being a tap, as when it stops a moving list.
    virtual bool pressed(const Stroke&) { return false; }

    virtual Interest interestIn(const Stroke& stroke) const = 0;
    virtual void began(const Stroke&) {}
    virtual void moved(const Stroke&) {}
    virtual void released(const Stroke&) {}

    /// Ends a stroke that began and will not be released here: the area was hidden or disabled, or the release was
    /// lost.
    virtual void cancelled() {}

    /// Follows every press that was heard, whoever took it.
    virtual void pressEnded() {}

    /// A right click stands for a whole swipe: -1 to the left, or with Alt +1 to the right. True uses it up.
    virtual bool swiped(const QPointF& /*point*/, int /*offsetX*/) { return false; }

    /// A point of the window in the area's coordinates.
    QPoint inArea(const QPointF& point) const;

private:
    friend class GestureArbiter;
};

} // namespace tarvello
