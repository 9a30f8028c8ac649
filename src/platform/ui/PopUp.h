#pragma once

#include "platform/base/Payload.h"
#include "platform/ui/Component.h"

#include <QPointer>

namespace tarvello {

class PopUpEvent : public Event
{
public:
    static constexpr auto CLOSE = "close"_L1;

    PopUpEvent(bool commit, Payload data)
        : Event(CLOSE)
        , commit(commit)
        , data(std::move(data))
    {
    }

    bool commit;
    Payload data;
};

/// A modal panel over a veil that covers the window. Pop-ups stack, the last on top, and only the top one takes input:
/// Tab stays inside it and Escape cancels it.
///
/// A pop-up serves one question. Make it with `new`, listen, and `open` it: it sends "close" once, also when its owner
/// is deleted first, and then deletes itself. Whoever needs it after `open` holds a `QPointer`.
class PopUp : public Component
{
public:
    ~PopUp() override;

    /// Returns at once.
    void open(QWidget* owner);
    void close(bool commit = false, Payload data = {});
    bool isOpen() const { return m_open; }

    /// Runs `handler`, which takes the `PopUpEvent` or nothing, when the pop-up closes with a commit.
    template <class Handler>
    void onCommit(const QObject* receiver, Handler handler)
    {
        addEventListener<PopUpEvent>(PopUpEvent::CLOSE, receiver, [handler](const PopUpEvent& event) {
            if (!event.commit)
                return;
            if constexpr (std::is_invocable_v<Handler>)
                handler();
            else
                handler(event);
        });
    }

protected:
    PopUp();

    QWidget* panel() const { return m_panel; }

    /// The part of the window that the owner covers; all of it when the owner is out of sight.
    QRect ownerArea() const;

    /// Where the panel would like to lie. It is then kept inside the window.
    virtual QRect placement() const = 0;

    /// The size of the panel at about `width`, as far as the window has room.
    QSize panelSize(int width) const;

    virtual void opened() {}
    virtual void closing() {}

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void arrange();
    bool isOnTop() const;
    void keepFocus(const QWidget* focused);

    QWidget* m_panel;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_focusBefore;
    QMetaObject::Connection m_focusWatch;
    bool m_open = false;
};

} // namespace tarvello
