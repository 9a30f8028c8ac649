/*
 * Keeps the owner and current record of a screen and decides when the edit buffer is refilled.
 */
#include "views/context/ViewContext.h"

#include "platform/base/Trace.h"

namespace tarvello {

Ref<ViewContext> ViewContext::carrying(const Ref<BaseVO>& object, const Ref<FilterSortContext>& filter)
{
    auto context = std::make_shared<ViewContext>();
    context->setContextObject(object);
    if (filter) {
        context->setListFilter(filter->listFilter());
        context->setListSort(filter->listSort());
    }
    return context;
}

void ViewContext::setContextOwner(const Ref<BaseVO>& owner)
{
    if (!editing || !m_owner)
        m_owner = owner;
}

void ViewContext::setContextObject(const Ref<BaseVO>& object)
{
    // Selecting the same record again must not refill the buffer, or unsaved edits would be lost;
    // contextObjectUpdated forces a refill.
    if (object == m_object)
        return;
    // Stored first, because the overrides of updateViewData read the current record.
    m_object = object;
    updateViewData();
}

void ViewContext::updateViewData()
{
    trace("ViewContext", "updateViewData", "initiated");
}

} // namespace tarvello
