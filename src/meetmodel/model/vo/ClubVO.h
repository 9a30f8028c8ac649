#pragma once

#include "meetmodel/model/to/ClubTO.h"
#include "meetmodel/model/vo/TarvelloListVO.h"
#include "model/vo/OwnedVO.h"
#include "model/vo/SortChoice.h"

namespace tarvello {

/// A club. Entries and entrants refer to it and go on doing so after it is destroyed; it does not list them.
class ClubVO : public OwnedVO
{
public:
    static constexpr auto NAME = "Club"_L1;
    using TO = ClubTO;

    static Ref<ClubVO> create(const Ref<TarvelloListVO>& owner, const QString& key = {});
    static SortChoices sortFieldList();

    Ref<TarvelloListVO> owner() const { return ownerAs<TarvelloListVO>(); }
    void setOwner(const Ref<TarvelloListVO>& owner) { join(owner, &TarvelloListVO::addClub); }

    QString description() const override { return clubName; }
    QString filterString() const override { return ' ' + clubName.toUpper(); }

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    QString clubName;
    QString imageName; ///< Names the club's picture on the server; "" for none.
    bool affiliated = true;

private:
    using OwnedVO::OwnedVO;
    void unlink() override;
};

} // namespace tarvello
