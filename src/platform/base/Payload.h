#pragma once

#include "platform/base/Ref.h"
#include "platform/base/Text.h"

#include <any>

namespace tarvello {

/// A value of any kind that a notification or an event carries. Every read is checked: the wrong kind reads as none.
///
/// An object travels as a `Ref` and is held strongly. A class family names its base as `PayloadRoot`, so that an
/// object can be read as any class of the family that it belongs to.
class Payload
{
public:
    Payload() = default;
    Payload(std::nullptr_t) {}
    Payload(QLatin1StringView text)
        : m_value(QString(text))
    {
    }
    Payload(const char* text)
        : m_value(QString(text))
    {
    }

    template <class T>
    Payload(Ref<T> object)
    {
        if (object)
            m_value = Ref<typename Root<T>::Type>(std::move(object));
    }

    template <class T>
    Payload(T value)
        : m_value(std::move(value))
    {
    }

    bool isEmpty() const { return !m_value.has_value(); }

    template <class T>
    Ref<T> as() const
    {
        const auto* object = std::any_cast<Ref<typename Root<T>::Type>>(&m_value);
        return object ? std::dynamic_pointer_cast<T>(*object) : nullptr;
    }

    /// A plain value, of exactly the type that was put in.
    template <class T>
    std::optional<T> value() const
    {
        const T* held = std::any_cast<T>(&m_value);
        return held ? std::optional<T>(*held) : std::nullopt;
    }

private:
    template <class T>
    struct Root
    {
        using Type = T;
    };

    template <class T>
    requires requires { typename T::PayloadRoot; }
    struct Root<T>
    {
        using Type = typename T::PayloadRoot;
    };

    std::any m_value;
};

} // namespace tarvello
