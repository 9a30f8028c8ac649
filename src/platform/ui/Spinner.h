#pragma once

#include "platform/base/Clock.h"
#include "platform/ui/Component.h"

namespace tarvello {

class KineticScroller;

/// A wheel of choices whose middle one is selected. It turns by drag, wheel, a tap on a choice, the arrow keys and
/// typing the start of a label. Labels are asked for as they come into view, so a long range costs nothing.
class Spinner : public Component
{
public:
    /// The selection changed, by the user's hand or not.
    static constexpr auto CHANGE = "change"_L1;

    Spinner(int count, std::function<QString(int index)> labelAt, int selectedIndex, QWidget* parent = nullptr);

    void setCount(int count);

    /// -1 only while there is nothing to choose.
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    QString selectedLabel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followScroller();
    int indexAt(double y) const;
    void findTyped(const QString& letters);

    KineticScroller* m_scroller;
    std::function<QString(int)> m_labelAt;
    int m_count = 0;
    int m_selected = -1;
    bool m_everPressed = false;
    QString m_typed;
    Instant m_typedAt;
};

} // namespace tarvello
