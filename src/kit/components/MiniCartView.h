#pragma once

#include "platform/ui/Button.h"

namespace tarvello {

/// The cart button of the header bar. A badge gives the number of entries in the cart while there are any.
class MiniCartView : public Button
{
public:
    explicit MiniCartView(QWidget* parent = nullptr);

    int totalItemCount() const { return m_totalItemCount; }
    void setTotalItemCount(int count);

    /// "" while the badge is hidden.
    QString badgeLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_totalItemCount = 0;
};

} // namespace tarvello
