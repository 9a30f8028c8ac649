/*
 * Builds a dialog from a title, a body column for subclasses to fill and a row of two buttons.
 * Cancel closes it without a commit, while confirm closes it with whatever `result` returns at
 * that moment. Enter goes through the confirm button, so both ways of confirming take the same
 * path.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollPane.h"

#include <QKeyEvent>

namespace tarvello {

using namespace Metrics;

Dialog::Dialog(const QString& title)
{
    constexpr int PADDING = 20;
    auto* column = columnLayout(panel(), MARGIN, {PADDING, PADDING, PADDING, MARGIN});
    m_title = addTo<Label>(column, "popUpTitle", QString(), TextStyle::Title);
    m_title->setWordWrap(true);
    // Needs `m_title` to exist, so it comes after the label is made.
    setTitle(title);
    m_body = columnLayout(addTo<QWidget>(column, {}), STEP);

    auto* buttons = rowLayout(addTo<QWidget>(column, "buttons"), STEP);
    buttons->addStretch();
    m_cancel = addTo<Button>(buttons, "btnPopUpCancel", Button::Kind::Plain, "Cancel");
    m_confirm = addTo<Button>(buttons, "btnPopUpConfirm", Button::Kind::Filled, "OK");
    m_confirm->setMinimumWidth(2 * TOUCH_TARGET - MARGIN);
    m_cancel->addEventListener(Button::CLICK, this, [this] { close(); });
    m_confirm->addEventListener(Button::CLICK, this, [this] { close(true, result()); });
}

QString Dialog::title() const
{
    return m_title->text();
}

void Dialog::setTitle(const QString& title)
{
    m_title->setText(title);
    // A hidden label takes no room in the column, so an untitled dialog starts with its body.
    m_title->setHidden(title.isEmpty());
}

Label* Dialog::addMessage(const QString& text)
{
    auto* pane = addTo<ScrollPane>(m_body, {});
    pane->column()->setContentsMargins(0, 0, STEP, 0);
    // Wrapped text needs more height as it gets narrower, so the pane's height must follow its
    // width. Preferred still lets it shrink below that, and then it scrolls.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    pane->setSizePolicy(policy);

    auto* label = pane->add<Label>("messageLabel", text);
    label->setWordWrap(true);
    return label;
}

QRect Dialog::placement() const
{
    constexpr int WIDTH = 420;
    QRect place({}, panelSize(WIDTH));
    place.moveCenter(ownerArea().center());
    return place;
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    // A key still held from opening the dialog must not answer it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat())
        m_confirm->click();
    else
        PopUp::keyPressEvent(event);
}

} // namespace tarvello
