#pragma once

#include "platform/ui/Component.h"

namespace tarvello {

class ProgressEvent : public Event
{
public:
    static constexpr auto PROGRESS = "progress"_L1;

    ProgressEvent(double loaded, double total)
        : Event(PROGRESS)
        , loaded(loaded)
        , total(total)
    {
    }

    double loaded;
    double total;
};

/// A bar that is filled as far as a long task has come.
class ProgressBar : public Component
{
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    /// The fraction done, from 0 to 1.
    double complete() const { return m_complete; }
    void setComplete(double complete);

    /// Follows the `ProgressEvent`s of `source` instead of those of the source before, without keeping it alive.
    void setEventSource(EventDispatcher* source);

    QSize sizeHint() const override { return {250, 12}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_complete = 0;

    /// The receiver of the subscription, which thus ends without touching a source that may be gone.
    std::unique_ptr<QObject> m_follower;
};

} // namespace tarvello
