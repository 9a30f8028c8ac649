/*
 * Keeps a single record for an entry, whether it is fetched through its meet or through its
 * competitor. A row is merged into the record that the meet already holds, or else through the
 * owner of the fetch, and is then linked to its meet, competitor and club. Entries can also be
 * injected, which saves a new one only if the meet has none of that competitor and club.
 */
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"

#include "meetmodel/classes/interfaces/IMeetCompetitorDAO.h"
#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "meetmodel/model/proxy/ChildList.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"

namespace tarvello {

MeetCompetitorProxy::MeetCompetitorProxy()
    : DAOProxy(NAME, "meetcompetitors", TarvelloModelConstants::MEET_COMPETITOR_DAO)
{
}

void MeetCompetitorProxy::updateCheckIn(const Ref<MeetCompetitorVO>& meetCompetitor, const Txn& txn)
{
    attempt("updateCheckin", [&] { daoOf<IMeetCompetitorDAO>(meetCompetitor).updateCheckIn(meetCompetitor, txn); });
}

Ref<MeetCompetitorVO> MeetCompetitorProxy::injectMeetCompetitor(const Ref<MeetVO>& meet,
                                                                const Ref<CompetitorVO>& competitor,
                                                                const Ref<ClubVO>& club, int raceNumber,
                                                                const OptionalText& chipID,
                                                                const OptionalText& category, const Txn& txn)
{
    if (!competitor)
        return nullptr;

    const auto& entries = required(meet, "The meet")->meetCompetitors();
    // A competitor entered for two clubs has two entries in the meet, since the club is part of
    // the key.
    const auto keyOf = [](const MeetCompetitorVO& other) {
        return keyWithClub(valueOf(other.competitor(), &BaseVO::uid), other.club);
    };
    if (auto known = m_finder.find(entries, keyWithClub(competitor->uid(), club), keyOf, txn))
        return known;

    auto entry = MeetCompetitorVO::create(meet, competitor, club);
    entry->raceNumber = raceNumber;
    entry->chipID = chipID.value_or("");
    entry->category = category.value_or("");
    save(entry, txn);
    return entry;
}

ValueObjectCollection* MeetCompetitorProxy::listOf(const Ref<BaseVO>& owner) const
{
    // An owner that is no meet is taken to be a competitor.
    return as<MeetVO>(owner) ? childList(owner, &MeetVO::meetCompetitors)
                             : childList(owner, &CompetitorVO::meetCompetitors);
}

Ref<BaseVO> MeetCompetitorProxy::createItem(const QString& uid, const Ref<BaseVO>& owner) const
{
    // One of the two casts gives null, so a new entry knows only the side it was fetched from
    // until `link` sets the other.
    return MeetCompetitorVO::create(as<MeetVO>(owner), as<CompetitorVO>(owner), nullptr, uid);
}

void MeetCompetitorProxy::fetch(const Ref<BaseVO>& owner, const Txn& txn)
{
    auto& dao = daoOf<IMeetCompetitorDAO>(owner);
    if (const auto meet = as<MeetVO>(owner))
        dao.getAllByMeet(meet, txn);
    else
        dao.getAllByCompetitor(as<CompetitorVO>(owner), txn);
}

Ref<BaseVO> MeetCompetitorProxy::processRow(const BaseTO& row, const Ref<BaseVO>& owner)
{
    const auto& to = dynamic_cast<const MeetCompetitorTO&>(row);
    // The root list holds the source's meets, so the row's meet can be found even when the owner
    // is a competitor.
    const auto root = as<TarvelloListVO>(getDataSource(owner->source())->listOwner);

    // The meet may hold the entry already, as the placeholder of an entrant's or a result's member.
    const auto meet = root->meets().getByUID(to.meet_uid.value_or(""));
    // If a competitor's entries are fetched and the meet already holds entry e1, the row is merged
    // with the meet as owner, which updates e1 instead of creating a second record for it.
    const bool heldByMeet = meet && meet->meetCompetitors().getByUID(to.uid);
    const auto entry = as<MeetCompetitorVO>(mergeRow(to, heldByMeet ? meet : owner));
    // A deleted entry is answered before linking, so that no meet or competitor is injected on its
    // behalf.
    if (to.isDeleted)
        return entry;
    link(entry, to, root);
    return nullptr;
}

Ref<BaseVO> MeetCompetitorProxy::ownerOf(const Ref<BaseVO>& record) const
{
    const auto entry = as<MeetCompetitorVO>(record);
    if (!entry)
        return nullptr;
    // The meet comes first because a linked entry usually has both.
    if (const auto meet = entry->meet())
        return meet;
    return entry->competitor();
}

// An entry keeps the meet and the competitor that it has, whatever the row says.
void MeetCompetitorProxy::link(const Ref<MeetCompetitorVO>& entry, const MeetCompetitorTO& row,
                               const Ref<TarvelloListVO>& root) const
{
    // `injectItemUID` supplies a record under the root for a meet that has not arrived, so the
    // link is not lost.
    if (!entry->meet() && row.meet_uid)
        entry->setMeet(as<MeetVO>(facade().proxy<MeetProxy>().injectItemUID(*row.meet_uid, root)));
    if (!entry->competitor() && row.competitor_uid)
        entry->setCompetitor(
            as<CompetitorVO>(facade().proxy<CompetitorProxy>().injectItemUID(*row.competitor_uid, root)));
    // Unlike the meet and the competitor, the club is set from each row, so a change of club in
    // the store comes through.
    entry->club = facade().proxy<ClubProxy>().linkedClub(row.club_uid, root);
}

} // namespace tarvello
