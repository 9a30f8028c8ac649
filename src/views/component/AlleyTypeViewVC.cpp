/*
 * Shows a list of alley types with one bound name field. Renaming is open to an administrator, or
 * to others while the stored name is empty, and validate moves the edited name from the context
 * into the record.
 */
#include "views/component/AlleyTypeViewVC.h"

#include "views/mediator/AlleyTypeViewMediator.h"

namespace tarvello {

AlleyTypeViewVC::AlleyTypeViewVC()
    : ListScreen("AlleyType")
{
}

Ref<Mediator> AlleyTypeViewVC::mediator()
{
    return std::make_shared<AlleyTypeViewMediator>(*this);
}

void AlleyTypeViewVC::createChildren()
{
    createList({}, AlleyTypeVO::sortFieldList(), "No alley types are kept here, so lanes go by their numbers.");
    vcList->setPullToRefresh(false);
    vcName = bind(addPage("detailsPanel", "Details")->addCard()->add<TextDataItem>("vcName", "Name"), context().name);
}

bool AlleyTypeViewVC::updateAllowed() const
{
    const auto type = record();
    return type && (type->name.isEmpty() || authorised(SecurityConstants::ADMIN_PROFILE, type));
}

bool AlleyTypeViewVC::validate()
{
    // A refusal leaves the record's name as it was.
    if (!record()->owner())
        return refuse(NAME, "error - owner not set");
    record()->name = context().name;
    return true;
}

} // namespace tarvello
