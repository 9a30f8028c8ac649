#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/PopUp.h"

namespace tarvello {

class Label;

/// A pop-up centred over its owner, with a title, a body and the buttons "btnPopUpCancel" and "btnPopUpConfirm".
/// Enter confirms.
class Dialog : public PopUp
{
public:
    QString title() const;
    void setTitle(const QString& title);

    /// For a caption or a kind that suits the question better than a filled "OK".
    Button* confirmButton() const { return m_confirm; }
    Button* cancelButton() const { return m_cancel; }

protected:
    explicit Dialog(const QString& title);

    QBoxLayout* body() const { return m_body; }

    /// Adds wrapped text to the body. It scrolls when the window is too low for it.
    Label* addMessage(const QString& text);

    /// What a confirmed dialog hands back.
    virtual Payload result() const { return {}; }

    QRect placement() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Label* m_title;
    QBoxLayout* m_body;
    Button* m_cancel;
    Button* m_confirm;
};

} // namespace tarvello
