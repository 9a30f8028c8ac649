#pragma once

#include "kit/containers/ViewList.h"
#include "platform/ui/Surface.h"

#include <QPointer>

namespace tarvello {

class Button;

/// The bar under a `ViewList`: a dot for each page, up to `maxItems`, between the buttons "btnPreviousPage" and
/// "btnNextPage". Hidden pages do not count.
class PageControl : public Surface
{
public:
    explicit PageControl(ViewList* list = nullptr, QWidget* parent = nullptr);

    void setList(ViewList* list);
    void setMaxItems(int count);

    int length() const;

    /// The place of the selected page among those counted; -1 without one.
    int selectedIndex() const;

    /// With more pages than dots the outer dots stand for the outer pages, and the middle one for all between.
    int filledDot() const;

protected:
    void commitProperties() override;
    void paintEvent(QPaintEvent* event) override;

private:
    int dotCount() const { return std::min(length(), m_maxItems); }
    Button* addTurnButton(const QString& name, const QString& label, const QString& icon, int steps);

    QPointer<ViewList> m_list;
    Button* m_previous;
    QWidget* m_dots;
    Button* m_next;
    int m_maxItems = 3;
};

} // namespace tarvello
