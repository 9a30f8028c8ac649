#pragma once

#include "kit/components/MyList.h"
#include "kit/containers/ViewList.h"

namespace tarvello {

/// Keeps the pages from being swiped while a row of `list` is dragged.
inline void holdPagesWhileDragging(MyList* list, ViewList* pages)
{
    list->addEventListener(DragEvent::DRAG_START, pages, [pages] { pages->setScrollingEnabled(false); });
    list->addEventListener(DragEvent::DRAG_COMPLETE, pages, [pages] { pages->setScrollingEnabled(true); });
}

/// The same, for a list that takes drops of its own rows. It moves nothing itself: `dropped` changes the records.
inline void onRowDropped(MyList* list, ViewList* pages, const std::function<void(const DragEvent&)>& dropped)
{
    holdPagesWhileDragging(list, pages);
    list->dropEnabled = true;
    list->dragMoveEnabled = false;
    list->addEventListener<DragEvent>(DragEvent::DRAG_DROP, pages, dropped);
}

} // namespace tarvello
