#pragma once

#include <QPainter>
#include <QWidget>

#include <functional>

namespace tarvello {

/// Paints over a widget's children, which would hide what the widget itself paints. Input passes through it.
class PaintLayer : public QWidget
{
public:
    PaintLayer(QWidget* parent, std::function<void(QPainter&)> paint)
        : QWidget(parent)
        , m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_paint(painter);
    }

private:
    std::function<void(QPainter&)> m_paint;
};

} // namespace tarvello
