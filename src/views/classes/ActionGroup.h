#pragma once

#include "platform/ui/Button.h"

namespace tarvello {

class ViewList;

/// The buttons for the next step of a record's work. They stand under its pages, so they are in reach on every page
/// and never scroll out of sight.
class ActionGroup : public Component
{
public:
    /// Takes its place under `pages`, as "vcButtonGroup".
    explicit ActionGroup(ViewList* pages);

    Button* add(const QString& name, Button::Kind kind, const QString& label, const QString& icon,
                const std::function<void()>& pressed);
};

} // namespace tarvello
