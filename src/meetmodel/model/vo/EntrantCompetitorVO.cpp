/*
 * Ties a meet competitor to an entrant and records the groups in which they race. Creation tells
 * the member about the entrant, and unlinking undoes the tie on both sides.
 */
#include "meetmodel/model/vo/EntrantCompetitorVO.h"

#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {

Ref<EntrantCompetitorVO> EntrantCompetitorVO::create(const Ref<EntrantVO>& entrant, const Ref<MeetCompetitorVO>& member)
{
    // Sharing the member's uid lets an entrant find the membership from the member alone.
    auto membership = std::make_shared<EntrantCompetitorVO>(NAME, member->uid());
    membership->m_entrant.set(entrant);
    membership->m_meetcompetitor.set(member);
    member->addEntrant(entrant);
    return membership;
}

QString EntrantCompetitorVO::lastName() const
{
    return valueOf(m_meetcompetitor.read(&MeetCompetitorVO::competitor), &CompetitorVO::lastName);
}

Ref<ResultCompetitorVO> EntrantCompetitorVO::getResultCompetitor(const Ref<ResultVO>& result) const
{
    const auto rows = m_results.where([&](const auto& row) { return sameRecord(row->result(), result); });
    // Should several rows belong to the same result, the one added last counts.
    return rows.isEmpty() ? nullptr : rows.last();
}

void EntrantCompetitorVO::addResultCompetitor(const Ref<ResultCompetitorVO>& row)
{
    m_results.addItem(row);
}

void EntrantCompetitorVO::removeResultCompetitor(const Ref<ResultCompetitorVO>& row)
{
    m_results.removeItem(row);
}

void EntrantCompetitorVO::unlink()
{
    const auto member = m_meetcompetitor.pin();
    if (const auto owner = m_entrant.pin()) {
        // The member forgets the entrant before the entrant drops this membership.
        if (member)
            member->removeEntrant(owner);
        owner->members().removeItem(self(this));
    }
    // The rows are only taken off this list, not destroyed, because they belong to their results.
    m_results.removeAll();
}

} // namespace tarvello
