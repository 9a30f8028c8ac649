/*
 * Lists competitors, edits their names and gender, and shows the meets of the current one. As a
 * picker it also keeps a ticked competitor, apart from the current record, and returns that one.
 * Ticking a row makes it current as well, but moving to another row does not move the tick. Edits
 * stay in the context until validate writes them to the record.
 */
#include "views/component/CompetitorViewVC.h"

#include "views/component/CompetitorMeetViewVC.h"
#include "views/mediator/CompetitorViewMediator.h"

namespace tarvello {

using namespace SecurityConstants;

CompetitorViewVC::CompetitorViewVC()
    : ListScreen("Competitor")
{
}

void CompetitorViewVC::setReturnObject()
{
    // A competitor destroyed after being ticked is not handed back; returnedObject then keeps the
    // value it had.
    if (m_ticked && !m_ticked->isDestroyed())
        returnedObject = m_ticked;
}

Ref<Mediator> CompetitorViewVC::mediator()
{
    return std::make_shared<CompetitorViewMediator>(*this);
}

void CompetitorViewVC::createChildren()
{
    createCompetitorList();
    createDetailsPage();
    createMeetsPage();
}

void CompetitorViewVC::updateDetails()
{
    ListScreen::updateDetails();
    // Without a current competitor the page gets a null collection, so it does not stay on the
    // meets of the previous one.
    meets->setCollection(record() ? &record()->meetCompetitors() : nullptr);
}

void CompetitorViewVC::enableEdits()
{
    setEditable({vcLastName, vcFirstName, vcGender}, updateAllowed());
}

bool CompetitorViewVC::addAllowed() const
{
    // Competitors can be added only while the screen serves as a picker, which is why the empty
    // hint mentions + only then.
    return ListScreen::addAllowed() && context().isPicker();
}

bool CompetitorViewVC::updateAllowed() const
{
    const auto competitor = record();
    // A record with a first name but no last name may still be completed by anyone. Once both are
    // stored, a change needs the administrator profile.
    return competitor
           && (competitor->firstName.isEmpty() || competitor->lastName.isEmpty()
               || authorised(ADMIN_PROFILE, competitor));
}

bool CompetitorViewVC::validate()
{
    const auto competitor = record();
    // This comes before the three writes, so a refused save does not leave a record half changed.
    if (!competitor->owner())
        return refuse(NAME, "error - owner not set");

    competitor->firstName = context().firstName;
    competitor->lastName = context().lastName;
    competitor->setGender(context().gender);
    return true;
}

void CompetitorViewVC::createCompetitorList()
{
    using Person = Ref<CompetitorVO>;
    const auto remove =
        deleteButton([this](const Person& person) { return deleteAllowed() && authorised(ADMIN_PROFILE, person); });
    // Whether check boxes are shown, and which empty hint is used, is settled once when the list
    // is created. The tick and its enabled state are functions of the row instead: at most one
    // competitor equals m_ticked, and one excluded by the context's exclusion item cannot be
    // ticked.
    createList({.messageFunction = &CompetitorVO::gender,
                .checkBoxFunction = [this](const Person& person) { return person == m_ticked; },
                .checkBoxEnabledFunction =
                    [this](const Person& person) { return !person->isExcluded(context().exclusionItem()); },
                .checkBoxChanged = [this](const Person& person) { competitorSelect(person); },
                .showCheckBoxFunction = context().isPicker(),
                .menuBar = {remove, ContextMenuButton::cancel()}},
               CompetitorVO::sortFieldList(),
               context().isPicker() ? "No competitors yet. Tap + to add one." : "No competitors yet.");
}

void CompetitorViewVC::createDetailsPage()
{
    Card* card = addPage("detailsPanel", "Details")->addCard();
    vcLastName = bind(card->add<TextDataItem>("vcLastName", "Last name"), context().lastName);
    vcFirstName = bind(card->add<TextDataItem>("vcFirstName", "First name"), context().firstName);
    vcGender =
        bind(card->add<EnumDataItem<GenderEnum>>("vcGender", "Gender", GenderEnum::comboListType()), context().gender);
}

void CompetitorViewVC::createMeetsPage()
{
    // The list shares the sort orders of the registrations screen, which a double tap opens.
    meets =
        addList(addPage("meetsPanel", "Meets"), {.names = {"meetList", "meetFilter", "meetsLoading"},
                                                 .rows = {.labelFunction = &MeetCompetitorVO::meetName,
                                                          .messageFunction = &MeetCompetitorVO::competitorClubName},
                                                 .emptyHint = "Not registered in any meet yet. Double-tap to add one.",
                                                 .sortFieldList = CompetitorMeetViewVC::sortFieldList(),
                                                 .context = context().meetContext});
    openOnDoubleTap(meets, AppEvent::SHOW_COMPETITOR_MEETS);
}

void CompetitorViewVC::competitorSelect(const Ref<CompetitorVO>& competitor)
{
    // The new tick replaces the old, and all rows are redrawn because the former one must lose its
    // mark. Ticking the same competitor again leaves it ticked, as nothing here clears the field.
    m_ticked = competitor;
    vcList->redrawRows();
    detailSelected(competitor);
}

} // namespace tarvello
