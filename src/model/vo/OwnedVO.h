#pragma once

#include "model/vo/BaseVO.h"
#include "model/vo/Link.h"

namespace tarvello {

/// A record below the root. Its source, lock and refresh date are its owner's: "", false and never without one.
class OwnedVO : public BaseVO
{
public:
    using BaseVO::BaseVO;

    QString source() const override { return m_owner.read(&BaseVO::source); }
    bool isLocked() const override { return m_owner.read(&BaseVO::isLocked); }
    Tick refreshDate() const override { return m_owner.read(&BaseVO::refreshDate); }

protected:
    template <class VO>
    Ref<VO> ownerAs() const
    {
        return std::static_pointer_cast<VO>(m_owner.get());
    }

    /// For an owner that is given once: joins its list through `add`. None, or the present owner, changes nothing.
    template <class Owner, class VO>
    void join(const Ref<Owner>& owner, void (Owner::*add)(const Ref<VO>&))
    {
        if (!owner || owner == m_owner.get())
            return;
        m_owner.set(owner);
        itemChanged = true;
        ((*owner).*add)(self(static_cast<VO*>(this)));
    }

    /// For an owner that may change: leaves the former owner's list first. None only detaches.
    template <class Owner, class VO>
    void moveTo(const Ref<Owner>& owner, void (Owner::*add)(const Ref<VO>&), void (Owner::*remove)(const Ref<VO>&))
    {
        const auto record = self(static_cast<VO*>(this));
        const auto former = ownerAs<Owner>();
        if (owner == former)
            return;
        if (former)
            ((*former).*remove)(record);
        m_owner.set(nullptr);
        itemChanged = true;
        join(owner, add);
    }

    /// Leaves the owner's list for good, through `remove`. The link stays, pinned.
    template <class Owner, class VO>
    void leave(void (Owner::*remove)(const Ref<VO>&))
    {
        if (const auto owner = std::static_pointer_cast<Owner>(m_owner.pin()))
            ((*owner).*remove)(self(static_cast<VO*>(this)));
    }

private:
    Link<BaseVO> m_owner;
};

} // namespace tarvello
