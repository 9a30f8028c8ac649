/*
 * Keeps an alley type in its root's list and its alleys in a map by position. A new type enters
 * the list through setOwner, and unlink takes it out again. getTO and mergeItem carry the same
 * fields out to a row and back in.
 */
#include "meetmodel/model/vo/AlleyTypeVO.h"

#include "meetmodel/model/vo/AlleyVO.h"

namespace tarvello {

Ref<AlleyTypeVO> AlleyTypeVO::create(const Ref<TarvelloListVO>& owner, const QString& key)
{
    auto type = std::make_shared<AlleyTypeVO>(NAME, key);
    type->setOwner(owner);
    return type;
}

SortChoices AlleyTypeVO::sortFieldList()
{
    // The uid settles ties, so types with equal descriptions keep a fixed order.
    return {{"Description", {sortBy(&BaseVO::description), sortByUid()}}};
}

void AlleyTypeVO::setOwner(const Ref<TarvelloListVO>& owner)
{
    moveTo(owner, &TarvelloListVO::addAlleyType, &TarvelloListVO::removeAlleyType);
}

Ref<AlleyVO> AlleyTypeVO::getAlley(int position) const
{
    const auto found = m_alleys.find(position);
    return found == m_alleys.end() ? nullptr : found->second;
}

void AlleyTypeVO::addAlley(const Ref<AlleyVO>& alley)
{
    // Position 0 describes the type alone and gets no entry. A second alley at a taken position
    // replaces the first.
    if (alley->position() != 0 && !alley->isDestroyed())
        m_alleys[alley->position()] = alley;
}

void AlleyTypeVO::removeAlley(const Ref<AlleyVO>& alley)
{
    // The entry is found by the position that the alley holds now, so an alley must be removed
    // before its position changes.
    m_alleys.erase(alley->position());
}

Ref<BaseTO> AlleyTypeVO::getTO() const
{
    auto to = newTO<TO>();
    to->name = name;
    to->accountUID = m_accountUID;
    return to;
}

void AlleyTypeVO::mergeItem(const BaseTO& to)
{
    // A row of another type throws std::bad_cast here, before any field has changed.
    const auto& row = dynamic_cast<const TO&>(to);
    BaseVO::mergeItem(row);
    name = row.name;
    m_accountUID = row.accountUID;
}

void AlleyTypeVO::unlink()
{
    // The root is not pinned: its events still hold this type, and the two would keep each other alive.
    if (const auto root = owner())
        root->removeAlleyType(self(this));
}

} // namespace tarvello
