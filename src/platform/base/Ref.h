#pragma once

#include <functional>
#include <memory>

namespace tarvello {

/// A strong reference; null stands for "none".
template <class T>
using Ref = std::shared_ptr<T>;

/// The same object as a `T`, or none when it is of another kind.
template <class T, class From>
Ref<T> as(const Ref<From>& object)
{
    return std::dynamic_pointer_cast<T>(object);
}

/// A field or an accessor of `object`; false, 0, "" or none when there is no object.
template <class T, class Member>
auto valueOf(const Ref<T>& object, Member member)
{
    using Value = std::decay_t<std::invoke_result_t<Member, T&>>;
    return object ? std::invoke(member, *object) : Value{};
}

} // namespace tarvello
