/*
 * Runs a `QVariantAnimation` and passes its values to `m_step`. `start` stops the glide under way
 * before it sets up the next, and `stop` in mid-course leaves the stored `done` uncalled.
 */
#include "platform/ui/Glide.h"

#include "platform/events/Callbacks.h"

namespace tarvello {
namespace {

bool motion = true;

} // namespace

void Glide::setMotionEnabled(bool enabled)
{
    motion = enabled;
}

bool Glide::motionEnabled()
{
    return motion;
}

Glide::Glide(std::function<void(double)> step)
    : m_step(std::move(step))
{
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(&m_animation, &QVariantAnimation::valueChanged, &m_animation, [this](const QVariant& value) {
        // The animation also reports values while its ends are being set.
        if (isRunning())
            guarded([&] { m_step(value.toDouble()); });
    });
    QObject::connect(&m_animation, &QVariantAnimation::finished, &m_animation, [this] {
        // Emptied before the call, so that `done` can itself start another glide and store a new
        // completion.
        if (const auto done = std::exchange(m_done, {}))
            guarded(done);
    });
}

void Glide::start(double from, double to, std::chrono::milliseconds duration, std::function<void()> done)
{
    stop();
    // With nothing to animate, `m_step` still hears the target and `done` runs before `start`
    // returns.
    if (!motion || from == to) {
        m_step(to);
        if (done)
            done();
        return;
    }
    m_done = std::move(done);
    m_animation.setStartValue(from);
    m_animation.setEndValue(to);
    m_animation.setDuration(int(duration.count()));
    m_animation.start();
}

} // namespace tarvello
