#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Theme.h"

namespace tarvello {

/// A component filled with a colour of the theme, with a divider line along `edges`.
class Surface : public Component
{
public:
    explicit Surface(QColor Theme::*fill, Qt::Edges edges = {}, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor Theme::*m_fill;
};

} // namespace tarvello
