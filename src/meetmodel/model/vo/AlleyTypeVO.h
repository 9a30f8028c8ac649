#pragma once

#include "meetmodel/model/to/AlleyTO.h"
#include "meetmodel/model/vo/TarvelloListVO.h"
#include "model/vo/OwnedVO.h"
#include "model/vo/SortChoice.h"

#include <map>

namespace tarvello {

class AlleyVO;

/// A named lane layout. Its alleys label the start positions of the events that use it.
class AlleyTypeVO : public OwnedVO
{
public:
    static constexpr auto NAME = "AlleyType"_L1;
    using TO = AlleyTO;

    static Ref<AlleyTypeVO> create(const Ref<TarvelloListVO>& owner, const QString& key = {});
    static SortChoices sortFieldList();

    Ref<TarvelloListVO> owner() const { return ownerAs<TarvelloListVO>(); }
    void setOwner(const Ref<TarvelloListVO>& owner);

    QString accountUID() const override { return m_accountUID; }
    void setAccountUID(const QString& accountUID) override { m_accountUID = accountUID; }

    QString description() const override { return name; }
    QString filterString() const override { return ' ' + name.toUpper(); }

    Ref<AlleyVO> getAlley(int position) const;

    /// Replaces the alley at the same position. Position 0 is never stored.
    void addAlley(const Ref<AlleyVO>& alley);
    void removeAlley(const Ref<AlleyVO>& alley);

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    QString name = "default";

private:
    using OwnedVO::OwnedVO;
    void unlink() override;

    QString m_accountUID;
    std::map<int, Ref<AlleyVO>> m_alleys;
};

} // namespace tarvello
