#pragma once

#include "platform/base/Ref.h"

namespace tarvello {

/// A record's link up or across the tree. It is weak, because the other record's list holds this one.
///
/// A destroyed record is in no list but is still asked for its source, meet or round when the store answers, so
/// `destroy()` pins its links: from then on it keeps the records above it alive.
template <class T>
class Link
{
public:
    Ref<T> get() const { return m_target.lock(); }

    /// A field or an accessor of the record linked to; false, 0, "" or none without one.
    template <class Member>
    auto read(Member member) const
    {
        return valueOf(get(), member);
    }

    void set(const Ref<T>& target)
    {
        m_target = target;
        m_pinned.reset();
    }

    /// Answers the record linked to.
    Ref<T> pin() { return m_pinned = get(); }

private:
    std::weak_ptr<T> m_target;
    Ref<T> m_pinned;
};

} // namespace tarvello
