#pragma once

#include <QVariantAnimation>

#include <chrono>
#include <functional>

namespace tarvello {

/// Moves a number to a target over time, slowing towards the end.
class Glide
{
public:
    /// With motion off every glide ends inside `start` and a flick carries no momentum, so nothing depends on timing.
    static void setMotionEnabled(bool enabled);
    static bool motionEnabled();

    /// `step` hears every value on the way, the target included.
    explicit Glide(std::function<void(double)> step);

    /// Replaces the glide under way, whose `done` is then never called.
    void start(double from, double to, std::chrono::milliseconds duration, std::function<void()> done = {});
    void stop() { m_animation.stop(); }

    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }
    double target() const { return m_animation.endValue().toDouble(); }

private:
    std::function<void(double)> m_step;
    std::function<void()> m_done;
    QVariantAnimation m_animation;
};

} // namespace tarvello
