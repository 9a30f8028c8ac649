#pragma once

#include "kit/components/DataItem.h"

namespace tarvello {

class TextInput;

/// A row that edits its text in place. A tap opens the input "vcInput"; leaving it, or Enter, commits the text, and
/// Escape gives the edit up.
class TextDataItem : public ValueDataItem<QString>
{
public:
    static constexpr auto NAME = "TextDataItem"_L1;

    /// The keyboard types are those of `TextInput`.
    explicit TextDataItem(const QString& label = {}, const QString& softKeyboardType = "default");
    ~TextDataItem() override;

    bool inEdit() const { return m_inEdit; }

protected:
    void doEdit() override;
    void showData() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setInEdit(bool inEdit);
    void commitInput();

    TextInput* m_input;
    bool m_inEdit = false;
};

} // namespace tarvello
