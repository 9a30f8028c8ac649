#pragma once

#include "platform/ui/Component.h"

class QLineEdit;

namespace tarvello {

/// A field for one line of text, with a prompt that shows while it is empty and an optional leading icon.
class TextInput : public Component
{
public:
    /// The user changed the text; `setText` sends nothing.
    static constexpr auto CHANGE = "change"_L1;

    /// Enter was pressed. Unless a listener prevents the default, the key goes on to the components around.
    static constexpr auto ENTER = "enter"_L1;
    static constexpr auto FOCUS_OUT = "focusOut"_L1;

    explicit TextInput(const QString& prompt = {}, QString icon = {}, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void selectAll();
    void setAlignment(Qt::Alignment alignment);
    void setDisplayAsPassword(bool masked);

    /// One of "default", "number", "email", "url", "contact" and "punctuation".
    void setSoftKeyboardType(const QString& type);

    /// A bright colour in place of the theme's background; the text on it is black.
    std::optional<QColor> tint() const { return m_tint; }
    void setTint(std::optional<QColor> tint);

protected:
    void themeChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();

    QLineEdit* m_edit;
    QString m_icon;
    std::optional<QColor> m_tint;
};

} // namespace tarvello
