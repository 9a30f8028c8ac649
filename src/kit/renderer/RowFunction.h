#pragma once

#include "enum/Enum.h"
#include "model/vo/BaseVO.h"
#include "platform/base/Trace.h"

namespace tarvello {
namespace detail {

template <class F>
concept RecordReader = std::is_member_pointer_v<F> || requires(F function)
{
    std::function{function};
};

template <class Result, class Value>
Result shownAs(const Value& value)
{
    if constexpr (requires { value.has_value(); })
        return value ? shownAs<Result>(*value) : Result{};
    else if constexpr (std::is_same_v<Result, QString> && std::is_arithmetic_v<Value>)
        return QString::number(value);
    else if constexpr (std::is_same_v<Result, QString> && std::is_base_of_v<Enum, Value>)
        return value.description();
    else
        return Result(value);
}

template <class Result, class F, class... Args>
Result callAs(const F& function, Args&&... args)
{
    if constexpr (std::is_void_v<Result>)
        std::invoke(function, args...);
    else
        return shownAs<Result>(std::invoke(function, args...));
}

template <class Result, class Member, class VO>
Result callOn(Member VO::*member, const Ref<BaseVO>& record)
{
    const auto typed = as<VO>(record);
    return typed ? callAs<Result>(member, *typed) : Result();
}

template <class Result, class Answer>
Result callOn(const std::function<Answer()>& function, const Ref<BaseVO>&)
{
    return callAs<Result>(function);
}

template <class Result, class Answer, class Parameter>
Result callOn(const std::function<Answer(Parameter)>& function, const Ref<BaseVO>& record)
{
    using Taken = std::remove_cvref_t<Parameter>;
    if constexpr (requires { typename Taken::element_type; }) {
        const auto typed = as<typename Taken::element_type>(record);
        return typed ? callAs<Result>(function, typed) : Result();
    } else {
        const auto typed = as<Taken>(record);
        return typed ? callAs<Result>(function, *typed) : Result();
    }
}

} // namespace detail

/// What a row reads from its record, or does with it. It is written as a constant, as a field or accessor
/// (`&MeetVO::meetName`), or as a lambda that takes nothing, a `const MeetVO&` or a `const Ref<MeetVO>&`. Where a text
/// is wanted, numbers, enumeration values and optionals will do.
///
/// A record that is destroyed or of another class gives "", false or none, and so does a reading that raises an error.
template <class Result>
class RowFunction
{
public:
    RowFunction() = default;

    template <class F>
    requires(!std::is_same_v<F, RowFunction>) RowFunction(F source) // NOLINT(google-explicit-constructor)
    {
        if constexpr (std::is_member_pointer_v<F>)
            readWith(source);
        else if constexpr (detail::RecordReader<F>)
            readWith(std::function{std::move(source)});
        else
            m_call = [value = detail::shownAs<Result>(source)](const Ref<BaseVO>&) { return value; };
    }

    explicit operator bool() const { return bool(m_call); }

    Result operator()(const Ref<BaseVO>& record) const
    {
        if (!m_call || !record || record->isDestroyed())
            return Result();
        if constexpr (std::is_void_v<Result>) {
            m_call(record);
        } else {
            try {
                return m_call(record);
            } catch (const std::exception& error) {
                trace("RowFunction"_L1, "read", QString::fromUtf8(error.what()));
                return Result();
            }
        }
    }

private:
    template <class Reader>
    void readWith(Reader reader)
    {
        m_call = [reader = std::move(reader)](const Ref<BaseVO>& record) {
            return detail::callOn<Result>(reader, record);
        };
    }

    std::function<Result(const Ref<BaseVO>&)> m_call;
};

using RowText = RowFunction<QString>;
using RowTest = RowFunction<bool>;
using RowAction = RowFunction<void>;

} // namespace tarvello
