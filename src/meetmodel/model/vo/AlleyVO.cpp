/*
 * Builds a lane and copies it to and from its transfer object, which takes its name and account
 * from the type. The type files its lanes by position, so the position must be settled before a
 * lane joins.
 */
#include "meetmodel/model/vo/AlleyVO.h"

namespace tarvello {

Ref<AlleyVO> AlleyVO::create(const Ref<AlleyTypeVO>& owner, int position)
{
    auto alley = std::make_shared<AlleyVO>(NAME, owner->uid());
    alley->m_position = position;
    alley->setOwner(owner);
    return alley;
}

SortChoices AlleyVO::sortFieldList()
{
    return {{"Position", {sortBy(&AlleyVO::position)}}};
}

void AlleyVO::setPosition(int position)
{
    if (position == m_position)
        return;

    // Keeps the lane alive while no type holds it.
    const auto alley = self(this);
    const auto type = owner();
    // The lane leaves under its old position and joins under the new one: going from 2 to 5 it
    // frees 2, then replaces any lane at 5.
    setOwner(nullptr);
    change(m_position, position);
    setOwner(type);
}

void AlleyVO::setCode(const OptionalText& code)
{
    if (code && *code != m_code)
        change(m_code, *code);
}

void AlleyVO::setImage(const OptionalText& image)
{
    if (image && *image != m_image)
        change(m_image, *image);
}

Ref<BaseTO> AlleyVO::getTO() const
{
    auto to = newTO<TO>();
    to->name = valueOf(owner(), &AlleyTypeVO::name);
    to->accountUID = valueOf(owner(), &BaseVO::accountUID);
    to->position = m_position;
    to->code = m_code;
    to->image = m_image;
    return to;
}

void AlleyVO::mergeItem(const BaseTO& to)
{
    const auto& row = dynamic_cast<const TO&>(to);
    BaseVO::mergeItem(row);
    setPosition(row.position);
    setCode(row.code);
    setImage(row.image);
}

} // namespace tarvello
