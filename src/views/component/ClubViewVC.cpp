/*
 * Lists clubs with their pictures and an icon for the data source, and edits a club's name and
 * picture name. The fields are bound to the context, so typing leaves the record alone until
 * validate copies both values over. The rights to edit and delete are worked out from the stored
 * record and the user's profile.
 */
#include "views/component/ClubViewVC.h"

#include "views/mediator/ClubViewMediator.h"

namespace tarvello {

using namespace SecurityConstants;

namespace {

QString sourceIcon(const ClubVO& club)
{
    if (club.source() == ModelConstants::AMFPHP_SERVER)
        return "cloud_queue";
    // A source that matches neither constant also gets the phone icon.
    return club.source() == ModelConstants::SQLITE_LOCAL_SYNC ? "storage" : "smartphone";
}

} // namespace

ClubViewVC::ClubViewVC()
    : ListScreen("Club")
{
}

Ref<Mediator> ClubViewVC::mediator()
{
    return std::make_shared<ClubViewMediator>(*this);
}

void ClubViewVC::createChildren()
{
    const auto remove =
        deleteButton([this](const Ref<ClubVO>& club) { return deleteAllowed() && authorised(ADMIN_PROFILE, club); });
    createList({.iconFunction = clubImageURL,
                .accessoryFunction = sourceIcon,
                .menuBar = {remove, ContextMenuButton::cancel()}},
               ClubVO::sortFieldList(), "No clubs yet. Tap + to add one.");

    Card* card = addPage("detailsPanel", "Details")->addCard();
    vcClubName = bind(card->add<TextDataItem>("vcClubName", "Club name"), context().clubName);
    vcImageName = bind(card->add<TextDataItem>("vcImageName", "Picture name"), context().imageName);
}

void ClubViewVC::enableEdits()
{
    setEditable({vcClubName, vcImageName}, updateAllowed());
}

bool ClubViewVC::updateAllowed() const
{
    const auto club = record();
    // The stored name is tested, not the one being typed, so entering the first name of a new club
    // does not end the right to edit it midway.
    return club && (club->clubName.isEmpty() || authorised(ADMIN_PROFILE, club));
}

bool ClubViewVC::validate()
{
    const auto club = record();
    // The owner is checked before either field is written, so a refusal leaves the record
    // untouched.
    if (!club->owner())
        return refuse(NAME, "error - owner not set");

    club->clubName = context().clubName;
    club->imageName = context().imageName;
    return true;
}

} // namespace tarvello
