#pragma once

#include <QBoxLayout>
#include <QWidget>

namespace tarvello {

/// A layout for `widget` that runs in `direction`, with no margins and no spacing unless they are asked for.
inline QBoxLayout* boxLayout(QBoxLayout::Direction direction, QWidget* widget, int spacing, QMargins margins)
{
    auto* layout = new QBoxLayout(direction, widget);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

inline QBoxLayout* columnLayout(QWidget* widget = nullptr, int spacing = 0, QMargins margins = {})
{
    return boxLayout(QBoxLayout::TopToBottom, widget, spacing, margins);
}

inline QBoxLayout* rowLayout(QWidget* widget = nullptr, int spacing = 0, QMargins margins = {})
{
    return boxLayout(QBoxLayout::LeftToRight, widget, spacing, margins);
}

/// Makes a `T` from `args`, gives it the object name by which tests find it, and appends it to `layout`.
template <class T, class... Args>
T* addTo(QLayout* layout, const QString& name, Args&&... args)
{
    auto* widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(name);
    layout->addWidget(widget);
    return widget;
}

} // namespace tarvello
