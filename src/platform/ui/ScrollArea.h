#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/KineticScroller.h"

namespace tarvello {

/// Shows `content()` at its own width and at least its own height, and scrolls it up and down when it needs more.
/// The control that has the focus is kept in view.
class ScrollArea : public Component
{
public:
    explicit ScrollArea(QWidget* parent = nullptr);

    /// Give it a layout.
    QWidget* content() const { return m_content; }
    KineticScroller& scroller() const { return *m_scroller; }

    /// Scrolls no further than it must to show a widget of the content.
    void ensureVisible(const QWidget* widget);

    QSize sizeHint() const override { return m_content->sizeHint(); }
    bool hasHeightForWidth() const override { return m_content->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return m_content->heightForWidth(width); }

protected:
    /// Content narrower than the area lies in its middle.
    virtual QSize contentSize() const;
    void fitContent();

    bool event(QEvent* event) override;

private:
    QWidget* m_content;
    KineticScroller* m_scroller;
    QWidget* m_indicator;
};

} // namespace tarvello
