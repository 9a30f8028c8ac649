#pragma once

#include "model/vo/Collection.h"

namespace tarvello {

/// A list of `owner`, as in `childList(owner, &MeetVO::meetEvents)`; null when the owner is of another kind.
template <class Owner, class VO>
ValueObjectCollection* childList(const Ref<BaseVO>& owner, Collection<VO>& (Owner::*list)())
{
    auto* typed = dynamic_cast<Owner*>(owner.get());
    return typed ? &(typed->*list)() : nullptr;
}

} // namespace tarvello
