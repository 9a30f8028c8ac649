#pragma once

#include "platform/ui/Card.h"
#include "platform/ui/ScrollArea.h"

namespace tarvello {

/// A column of controls that scrolls, by drag and wheel, when it is taller than the pane. The column keeps to the top,
/// unless it holds a control that expands, such as a list, which then takes the spare height.
class ScrollPane : public ScrollArea
{
public:
    explicit ScrollPane(QWidget* parent = nullptr);

    /// Has the margins and spacing of a form.
    QBoxLayout* column() const { return m_column; }

    template <class T, class... Args>
    T* add(const QString& name, Args&&... args)
    {
        return addTo<T>(m_column, name, std::forward<Args>(args)...);
    }
    Card* addCard(const QString& name = {}) { return add<Card>(name); }

    /// Keeps the column no wider than `width`, in the middle of the pane.
    void setMaximumContentWidth(int width);

protected:
    QSize contentSize() const override;

private:
    QBoxLayout* m_column;
    int m_maximumContentWidth = QWIDGETSIZE_MAX;
};

} // namespace tarvello
