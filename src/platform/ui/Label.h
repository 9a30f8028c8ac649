#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Theme.h"

namespace tarvello {

/// Plain text in a colour of the theme: one line that is elided to fit, or wrapped lines.
class Label : public Component
{
public:
    using Ink = QColor Theme::*;

    explicit Label(const QString& text = {}, TextStyle style = TextStyle::Body, Ink ink = &Theme::text,
                   QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void setInk(Ink ink);
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool wraps);

    /// Cuts a long line in its middle, for one whose end matters.
    void elideInMiddle() { m_elision = Qt::ElideMiddle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    TextStyle m_style;
    Ink m_ink;
    Qt::TextElideMode m_elision = Qt::ElideRight;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

} // namespace tarvello
