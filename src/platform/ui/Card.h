#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Layouts.h"

namespace tarvello {

/// A rounded card that stacks rows and draws a line between those on show.
///
///     vcName = card->add<TextDataItem>("vcName", "Name");
class Card : public Component
{
public:
    explicit Card(QWidget* parent = nullptr);

    template <class Row, class... Args>
    Row* add(const QString& name, Args&&... args)
    {
        return addTo<Row>(layout(), name, std::forward<Args>(args)...);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvello
