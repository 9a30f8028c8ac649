#pragma once

#include "platform/ui/PopUp.h"

namespace tarvello {

class ScrollPane;

/// A list of choices under its owner, with an arrow that points at it. A tap on a choice closes the callout with a
/// commit and that choice's value; a tap outside cancels it.
class Callout : public PopUp
{
public:
    Callout();

    /// `label` is also the accessible name. A marked entry is the one in force.
    void addEntry(const QString& label, const QString& icon, const Payload& value, bool marked = false);

protected:
    QRect placement() const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ScrollPane* m_entries;
};

} // namespace tarvello
