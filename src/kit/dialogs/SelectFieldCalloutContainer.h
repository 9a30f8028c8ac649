#pragma once

#include "model/vo/SortChoice.h"
#include "platform/ui/Callout.h"

namespace tarvello {

/// Offers the sort orders of a list under its sort button, with the one named `current` marked. Hands back a
/// `SortChoice`.
class SelectFieldCalloutContainer : public Callout
{
public:
    explicit SelectFieldCalloutContainer(const SortChoices& fieldList, const QString& current = {})
    {
        for (const SortChoice& choice : fieldList)
            addEntry(choice.desc, {}, choice, choice.desc == current);
    }
};

} // namespace tarvello
