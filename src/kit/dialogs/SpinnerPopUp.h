#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/Spinner.h"

namespace tarvello {

/// A dialog with wheels side by side. The first has the focus when it opens.
class SpinnerPopUp : public Dialog
{
protected:
    explicit SpinnerPopUp(const QString& title)
        : Dialog(title)
        , m_wheels(rowLayout(addTo<QWidget>(body(), {}), 4))
    {
    }

    Spinner* addSpinner(const QString& name, int count, std::function<QString(int)> labelAt, int selectedIndex)
    {
        auto* spinner = addTo<Spinner>(m_wheels, name, count, std::move(labelAt), selectedIndex);
        spinner->setAccessibleName(title());
        return spinner;
    }

    void opened() override { m_wheels->itemAt(0)->widget()->setFocus(); }

    QBoxLayout* wheels() const { return m_wheels; }

private:
    QBoxLayout* m_wheels;
};

} // namespace tarvello
