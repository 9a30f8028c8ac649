#pragma once

#include "platform/ui/Pressable.h"

namespace tarvello {

/// A button of at least 48 by 48 with a caption, a Material icon or both. It sends "click".
class Button : public Pressable
{
public:
    /// The kinds whose name ends in Icon show no caption: their label is the accessible name and the tool tip.
    enum class Kind { Filled, Plain, Danger, PlainIcon, HeaderIcon, HeaderText, HeaderFilled };

    Button(Kind kind, const QString& label, const QString& icon = {}, QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    void setLabel(const QString& label);
    void setIcon(const QString& name);
    void setKind(Kind kind);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsCaption() const;
    int iconSpace() const;
    int captionWidth() const;

    Kind m_kind;
    QString m_label;
    QString m_icon;
};

} // namespace tarvello
