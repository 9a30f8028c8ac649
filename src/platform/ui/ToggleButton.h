#pragma once

#include "platform/ui/Pressable.h"

namespace tarvello {

/// A control that a tap turns on and off.
class ToggleButton : public Pressable
{
public:
    /// The user flipped it; `setSelected` sends nothing.
    static constexpr auto CHANGE = "change"_L1;

    explicit ToggleButton(QWidget* parent = nullptr);

    bool selected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void clicked() override;

private:
    bool m_selected = false;
};

class ToggleSwitch : public ToggleButton
{
public:
    using ToggleButton::ToggleButton;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CheckBox : public ToggleButton
{
public:
    explicit CheckBox(const QString& label = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
};

} // namespace tarvello
