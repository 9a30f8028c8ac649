#pragma once

#include "model/vo/BaseVO.h"
#include "platform/ui/Gesture.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tarvello {

class MyList;

/// Drags a row of one list by its handle, within the window, and drops it between rows or onto a row of any list that
/// takes it. A list scrolls while the row is held near its end. Where the row would land is worked out afresh at
/// every step, so the lists may change meanwhile.
class RowDrag : public Gesture
{
public:
    explicit RowDrag(MyList& list);
    ~RowDrag() override;

    /// The record being dragged, or none.
    const Ref<BaseVO>& item() const { return m_item; }

    /// Whether a finger is down on the list.
    bool isPressed() const { return m_pressed; }

    /// Marks where a drag, from this list or another, would land in this list.
    void paintDropIndicator(QPainter& painter) const;

protected:
    bool pressed(const Stroke& stroke) override;
    Interest interestIn(const Stroke& stroke) const override;
    void began(const Stroke& stroke) override;
    void moved(const Stroke& stroke) override;
    void released(const Stroke& stroke) override;
    void cancelled() override;
    void pressEnded() override;

private:
    struct Landing
    {
        int index = -1;   ///< The row before which the item lands; -1 where it cannot land.
        Ref<BaseVO> onto; ///< The record of the row above that, for a drop onto it.
        bool rowTakesIt = false;
    };

    bool isStillDraggable() const;
    MyList* listUnderPointer() const;
    bool takesItem(const MyList& list) const;
    Landing landingIn(MyList& list) const;
    void follow();
    void leaveList();
    void scrollAtEdge();
    void showLabel();
    void finish(MyList* target, const Landing& landing);
    static void drop(const QPointer<MyList>& source, const QPointer<MyList>& target, const Ref<BaseVO>& item,
                     const Landing& landing);

    MyList& m_list;
    Ref<BaseVO> m_grabbed; ///< The record whose handle is under the finger.
    Ref<BaseVO> m_item;
    QPoint m_pointer;
    QPointer<MyList> m_over;
    QPointer<QWidget> m_label;
    QTimer m_scrollTimer;
    Landing m_indicator;
    bool m_pressed = false;
};

} // namespace tarvello
