/*
 * Keeps the competitors under each source's root list, finds or creates them by name, and repairs
 * dependent lists after a refused change. Competitors fetched for one meet also land in the root's
 * list, not in a list of the meet. When a refusal leaves a competitor destroyed, the entries and
 * entrants that were already read are fetched again through their own proxies.
 */
#include "meetmodel/model/proxy/CompetitorProxy.h"

#include "meetmodel/classes/interfaces/ICompetitorDAO.h"
#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "meetmodel/model/proxy/ChildList.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"

namespace tarvello {

CompetitorProxy::CompetitorProxy()
    : RootListProxy(NAME, "competitors", TarvelloModelConstants::COMPETITOR_DAO)
{
}

Ref<ValueObjectCollection> CompetitorProxy::getAllByMeet(const Ref<MeetVO>& meet)
{
    const auto root = rootOf(required(meet, "The meet")->source());
    // load() decides by the refresh date whether a request goes out. The list is returned either
    // way, so a caller may hold it before the answer has filled it.
    if (root->competitors().load(root->refreshDate()))
        daoOf<ICompetitorDAO>(root).getAllByMeet(root, meet);
    return shareList(root, root->competitors());
}

// The unnamed text parameter has no effect on the result. Gender is used only for a new
// competitor: one found by name is returned with the gender it already has.
Ref<CompetitorVO> CompetitorProxy::injectCompetitor(const QString& meetSource, const OptionalText& lastname,
                                                    const OptionalText& firstname, std::optional<GenderEnum> gender,
                                                    const OptionalText&, const Txn& txn)
{
    const QString last = lastname.value_or("");
    const QString first = firstname.value_or("");
    // One of the two names is enough; a first name "Ann" alone gives the key "|Ann".
    if (last.isEmpty() && first.isEmpty())
        return nullptr;

    const auto root = rootOf(meetSource);
    // The bar keeps the two parts distinct: "AB" with "C" gives "AB|C", while "A" with "BC" gives
    // "A|BC". The key built for the search must have this same form.
    const auto keyOf = [](const CompetitorVO& other) { return other.lastName + '|' + other.firstName; };
    if (auto known = m_finder.find(root->competitors(), last + '|' + first, keyOf, txn))
        return known;

    auto competitor = CompetitorVO::create(root);
    competitor->lastName = last;
    competitor->firstName = first;
    competitor->setGender(gender);
    save(competitor, txn);
    return competitor;
}

ValueObjectCollection* CompetitorProxy::listOf(const Ref<BaseVO>& owner) const
{
    return childList(owner, &TarvelloListVO::competitors);
}

Ref<BaseVO> CompetitorProxy::createItem(const QString& uid, const Ref<BaseVO>& owner) const
{
    return CompetitorVO::create(required(as<TarvelloListVO>(owner), "The root list"), uid);
}

void CompetitorProxy::reloadAfterRefusal(const ModelErrorEvent& refusal)
{
    // The base class goes first, because the check for a destroyed record below must see the state
    // it leaves behind.
    RootListProxy::reloadAfterRefusal(refusal);
    if (!isToBeReadAgain(refusal) || !refusal.item || !refusal.item->isDestroyed())
        return;
    const auto root = as<TarvelloListVO>(ownerOf(refusal.item));
    // Without a root list there are no meets to go through.
    if (!root)
        return;
    for (const auto& meet : root->meets()) {
        // Entries that were never loaded are not fetched on account of the refusal. The events
        // below are checked separately, since their entrants have a loaded state of their own.
        if (meet->meetCompetitors().loaded())
            facade().proxy<MeetCompetitorProxy>().readAgain(meet);
        // An event whose entrants were never read lost nothing.
        for (const auto& meetEvent : meet->meetEvents()) {
            if (meetEvent->entrants().loaded())
                facade().proxy<MeetEventProxy>().reloadAfterRefusal(refusal, meetEvent);
        }
    }
}

Ref<BaseVO> CompetitorProxy::processRow(const BaseTO& row, const Ref<BaseVO>& owner)
{
    const auto competitor = mergeRow(row, owner);
    // Only a tombstone hands its record back; for an ordinary row the merge is all there is to do,
    // and the result is null.
    return row.isDeleted ? competitor : nullptr;
}

} // namespace tarvello
