#pragma once

#include "platform/ui/Component.h"

#include <QBasicTimer>

namespace tarvello {

/// A turning arc in the middle of its area. It costs nothing while it is hidden.
class BusyIndicator : public Component
{
public:
    explicit BusyIndicator(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QBasicTimer m_timer;
    int m_degrees = 0;
};

} // namespace tarvello
