/*
 * Swaps an input in for the row's text and back. An edit is committed only when the input loses
 * the focus: Enter just moves the focus to the row, which brings commitInput() about, and Escape
 * clears m_inEdit first, so that the same event commits nothing.
 */
#include "kit/components/TextDataItem.h"

#include "platform/base/Trace.h"
#include "platform/ui/TextInput.h"

#include <QKeyEvent>

namespace tarvello {

TextDataItem::TextDataItem(const QString& label, const QString& softKeyboardType)
    : ValueDataItem(label)
    , m_input(addTo<TextInput>(contentGroup(), "vcInput"))
{
    contentGroup()->setStretch(0, 2);
    contentGroup()->setStretch(1, 3);
    m_input->hide();
    m_input->setSoftKeyboardType(softKeyboardType);
    m_input->addEventListener(TextInput::FOCUS_OUT, this, &TextDataItem::commitInput);
    m_input->addEventListener(TextInput::ENTER, this, [this](Event& event) {
        event.preventDefault();
        setFocus();
    });
}

TextDataItem::~TextDataItem()
{
    // The input is destroyed after this part of the row, so its events must no longer reach
    // commitInput().
    m_input->removeEventListeners(this);
}

void TextDataItem::doEdit()
{
    // A further tap keeps what has been typed.
    if (m_inEdit)
        return m_input->setFocus();
    m_input->setText(data());
    setInEdit(true);
    m_input->setFocus();
    DataItem::doEdit();
}

void TextDataItem::showData()
{
    setDisplayText(data());
    m_input->setText(data());
}

void TextDataItem::keyPressEvent(QKeyEvent* event)
{
    if (!m_inEdit || event->key() != Qt::Key_Escape)
        return DataItem::keyPressEvent(event);
    m_inEdit = false;
    setFocus();
    setInEdit(false);
}

void TextDataItem::setInEdit(bool inEdit)
{
    trace(NAME, "setInEdit", inEdit ? "true" : "false");
    m_inEdit = inEdit;
    m_input->setVisible(inEdit);
    update();
}

void TextDataItem::commitInput()
{
    trace(NAME, "focusOut", m_inEdit ? "in edit" : "not in edit");
    if (!m_inEdit)
        return;
    trace(NAME, "focusOut", "commits the input");
    // Ends the edit before the commit, so another focus-out finds m_inEdit false.
    setInEdit(false);
    commitData(m_input->text());
}

} // namespace tarvello
