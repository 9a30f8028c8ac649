#include "meetmodel/model/vo/ClubVO.h"

namespace tarvello {

Ref<ClubVO> ClubVO::create(const Ref<TarvelloListVO>& owner, const QString& key)
{
    auto club = std::make_shared<ClubVO>(NAME, key);
    club->setOwner(owner);
    return club;
}

SortChoices ClubVO::sortFieldList()
{
    return {{"Club Name", {sortBy(&ClubVO::clubName), sortByUid()}}};
}

Ref<BaseTO> ClubVO::getTO() const
{
    auto to = newTO<TO>();
    to->accountUID = valueOf(owner(), &BaseVO::accountUID);
    to->clubName = clubName;
    to->imageName = imageName;
    to->affiliated = affiliated;
    return to;
}

void ClubVO::mergeItem(const BaseTO& to)
{
    const auto& row = dynamic_cast<const TO&>(to);
    BaseVO::mergeItem(row);
    affiliated = row.affiliated;
    clubName = row.clubName;
    imageName = row.imageName;
}

void ClubVO::unlink()
{
    // The root is not pinned: its entries still hold this club, and the two would keep each other alive.
    if (const auto root = owner())
        root->removeClub(self(this));
}

} // namespace tarvello
