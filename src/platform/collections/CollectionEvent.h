#pragma once

#include "platform/events/Event.h"

namespace tarvello {

/// The change notice of a `ListView`.
template <class T>
class CollectionEvent : public Event
{
public:
    static constexpr auto COLLECTION_CHANGE = "collectionChange"_L1;

    /// `Reset` concerns no single item: the list was emptied or replaced, or the view applied again.
    enum Kind { Added, Removed, Updated, Reset };

    CollectionEvent(Kind kind, T item)
        : Event(COLLECTION_CHANGE)
        , kind(kind)
        , item(std::move(item))
    {
    }

    const Kind kind;
    const T item;
};

} // namespace tarvello
