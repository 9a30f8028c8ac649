/*
 * Turns drags, flicks and wheel turns into one position. A drag runs through `began` and `moved`
 * to `released` or `cancelled`, and both of these end in `comeToRest`, which picks a target and
 * lets `m_glide` carry the position there. Drags, jumps and glides alike change the position
 * through `moveTo`, which sends `SCROLLED`. During a drag `m_held` is the truth and the position
 * is derived from it.
 */
#include "platform/ui/KineticScroller.h"

#include "platform/events/Callbacks.h"
#include "platform/ui/Theme.h"

#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace tarvello {
namespace {

using namespace std::chrono_literals;

constexpr double RESISTANCE = 0.6; ///< The share of a drag that the content follows beyond its ends.
constexpr double MIN_FLICK = 250;
constexpr double MAX_FLICK = 8000;
constexpr double COAST_SECONDS = 0.35; ///< A flick goes as far as its speed would take it in this time.
constexpr double CATCH_DISTANCE = 12;  ///< A glide nearer its end than this looks still, so a press on it is a tap.
constexpr double WHEEL_NOTCH = 120;
constexpr double WHEEL_DISTANCE = 96;
constexpr auto SETTLE_TIME = 250ms;

} // namespace

KineticScroller::KineticScroller(QWidget* area, Qt::Orientation orientation)
    : Gesture(area)
    , orientation(orientation)
    , m_glide([this](double position) { moveTo(position); })
{
    area->installEventFilter(this);
}

void KineticScroller::setPosition(double position)
{
    m_glide.stop();
    // Moves along with the position; otherwise the next `moved` would throw the content back to
    // the old place.
    m_held = bounded(position);
    moveTo(m_held);
}

void KineticScroller::glideTo(double position)
{
    m_glide.start(m_position, bounded(position), SETTLE_TIME);
}

void KineticScroller::setMaximum(double maximum)
{
    const double before = std::exchange(m_maximum, std::max(maximum, 0.0));
    // A drag needs no correction here, since `moved` bounds against the new maximum.
    if (m_maximum >= before || m_dragging)
        return;
    // With the maximum cut to 300, a position of 500 jumps to 300. One of 200 that glides to 400
    // stops at 200, or settles on 150 when `snapInterval` is 150.
    if (m_position > m_maximum)
        setPosition(m_maximum);
    else if (m_glide.isRunning() && m_glide.target() > m_maximum)
        comeToRest(0);
}

void KineticScroller::paintIndicator(QPainter& painter) const
{
    if (m_maximum <= 0)
        return;
    constexpr double THICKNESS = 3;
    constexpr double INSET = 2;
    const bool upright = orientation == Qt::Vertical;
    const double view = upright ? area()->height() : area()->width();
    const double track = view - 2 * Metrics::STEP;
    // The bar takes the share of the track that the view takes of the content: a view of 400 with
    // a maximum of 1200 gives a quarter. The lower limit keeps it visible for very long content.
    const double length = std::max(track * view / (view + m_maximum), double(Metrics::ICON));
    const double start = Metrics::STEP + (track - length) * bounded(m_position) / m_maximum;

    QColor color = Theme::current().secondText;
    color.setAlphaF(0.45F);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(upright ? QRectF(area()->width() - THICKNESS - INSET, start, THICKNESS, length)
                                    : QRectF(start, area()->height() - THICKNESS - INSET, length, THICKNESS),
                            THICKNESS / 2, THICKNESS / 2);
}

bool KineticScroller::pressed(const Stroke&)
{
    // Stopping the glide also drops its `TOUCH_INTERACTION_END`. `m_caught` remembers that, so
    // that `pressEnded` sends the content to rest if no drag follows.
    m_caught = m_glide.isRunning() && std::abs(m_glide.target() - m_position) > CATCH_DISTANCE;
    if (m_caught)
        m_glide.stop();
    return m_caught;
}

Gesture::Interest KineticScroller::interestIn(const Stroke& stroke) const
{
    if (stroke.orientation() != orientation)
        return None;
    // The content goes against the finger's offset: a finger that moves up has a negative offset
    // and raises the position.
    if (canMove(-along(stroke.offset())))
        return Keen;
    return m_maximum > 0 || pullable ? Fallback : None;
}

void KineticScroller::began(const Stroke&)
{
    m_glide.stop();
    m_caught = false;
    m_dragging = true;
    m_lastOffset = 0;
    // Undoes the resistance that `moved` applies, so that content caught beyond its end does not
    // jump. A position of -30 gives -50 here, and `moved` turns -50 back into -30.
    m_held = bounded(m_position) + (m_position - bounded(m_position)) / RESISTANCE;
    dispatchEvent(Event(TOUCH_INTERACTION_START));
}

void KineticScroller::moved(const Stroke& stroke)
{
    const double offset = along(stroke.offset());
    // Takes only the change since the last move: offsets of 10 and then 25 lower `m_held` by 10
    // and then 15. A `setPosition` in between is thus kept.
    m_held -= offset - std::exchange(m_lastOffset, offset);
    moveTo(bounded(m_held) + (m_held - bounded(m_held)) * RESISTANCE);
}

void KineticScroller::released(const Stroke& stroke)
{
    m_dragging = false;
    // A listener to `RELEASED` may delete the scroller, after which no member may be touched.
    const QPointer<KineticScroller> alive(this);
    guarded([this] { dispatchEvent(Event(RELEASED)); });
    if (alive)
        comeToRest(-along(stroke.velocity));
}

void KineticScroller::cancelled()
{
    m_dragging = false;
    comeToRest(0);
}

void KineticScroller::pressEnded()
{
    if (std::exchange(m_caught, false))
        comeToRest(0);
}

bool KineticScroller::eventFilter(QObject*, QEvent* event)
{
    bool used = false;
    if (event->type() == QEvent::Wheel && area()->isEnabled() && !m_dragging)
        guarded([&] { used = turnWheel(static_cast<QWheelEvent&>(*event)); });
    if (used)
        event->accept();
    return used;
}

bool KineticScroller::canMove(double distance) const
{
    return distance < 0 ? m_position > 0 : distance > 0 && m_position < m_maximum;
}

double KineticScroller::restingPlace(double velocity) const
{
    const double coasted = m_position + velocity * COAST_SECONDS;
    if (snapInterval <= 0)
        return bounded(coasted);
    // Rounds to the nearest multiple: with an interval of 100, 240 gives 200 and 250 gives 300.
    // The final bounding may still end off a multiple, at the maximum.
    double stop = std::floor(coasted / snapInterval + 0.5);
    // Pages ignore how far a flick would coast. From 130 with an interval of 100, a forward flick
    // stops at 200 and a backward one at 100.
    if (paged && velocity != 0)
        stop = velocity > 0 ? std::ceil(m_position / snapInterval) : std::floor(m_position / snapInterval);
    return bounded(stop * snapInterval);
}

void KineticScroller::comeToRest(double velocity)
{
    // Content pulled beyond an end has no momentum and returns to that end, however fast it was
    // let go.
    const bool flicked = std::abs(velocity) >= MIN_FLICK && m_position == bounded(m_position);
    velocity = flicked ? std::clamp(velocity, -MAX_FLICK, MAX_FLICK) : 0;
    const double target = restingPlace(velocity);

    // The glide starts at three times its mean speed, which this duration makes the speed of the finger.
    auto duration = SETTLE_TIME;
    // A flick at 1000 per second without snapping goes 350 on, which takes 3000 * 0.35 = 1050 ms.
    // If the end is only 50 away, the 150 ms are raised to `SETTLE_TIME`.
    if (flicked && !paged)
        duration =
            std::max(duration, std::chrono::milliseconds(qRound(3000 * std::abs((target - m_position) / velocity))));
    m_glide.start(m_position, target, duration, [this] { dispatchEvent(Event(TOUCH_INTERACTION_END)); });
}

bool KineticScroller::turnWheel(const QWheelEvent& event)
{
    // Most wheels only turn one way, and must still move a sideways strip. Pages do not turn by accident like that.
    const bool borrowed = orientation == Qt::Horizontal && !paged && event.angleDelta().x() == 0;
    const double notches = -(borrowed ? event.angleDelta().y() : along(event.angleDelta())) / WHEEL_NOTCH;
    // At an end the turn is not used, so `eventFilter` lets the event go on to the area.
    if (!canMove(notches))
        return false;

    double distance = notches * WHEEL_DISTANCE;
    if (snapInterval > 0) {
        // Fine wheels report parts of a notch. Two turns of 0.5 give a distance of 0 and then 1,
        // with the rest kept in between.
        m_wheelRest = std::modf(m_wheelRest + notches, &distance);
        distance *= snapInterval;
    }
    // Adds to the target of a running glide, so that quick turns add up: two notches from 0
    // without snapping lead to 192, not to 96 past wherever the glide had got to.
    const double target = bounded((m_glide.isRunning() ? m_glide.target() : m_position) + distance);
    dispatchEvent(Event(TOUCH_INTERACTION_START));
    m_glide.start(m_position, target, SETTLE_TIME / 2, [this] { dispatchEvent(Event(TOUCH_INTERACTION_END)); });
    return true;
}

void KineticScroller::moveTo(double position)
{
    if (std::exchange(m_position, position) != position)
        dispatchEvent(Event(SCROLLED));
}

} // namespace tarvello
