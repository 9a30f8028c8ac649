#pragma once

#include "platform/base/Text.h"

#include <QList>

#include <optional>

namespace tarvello {

/// One value of a closed set: the `name` that stored rows hold and the `description` that the user reads.
/// Values are small constants, passed and compared by value.
class Enum
{
public:
    constexpr Enum(QLatin1StringView enumeration, const char* name, const char* description)
        : m_enumeration(enumeration.data())
        , m_name(name)
        , m_description(description)
    {
    }

    QString name() const { return QString::fromLatin1(m_name); }
    QString description() const { return QString::fromLatin1(m_description); }

    /// Values of different enumerations differ, even with the same texts.
    bool equals(const Enum& other) const
    {
        return qstrcmp(m_name, other.m_name) == 0 && qstrcmp(m_enumeration, other.m_enumeration) == 0;
    }
    friend bool operator==(const Enum& a, const Enum& b) { return a.equals(b); }

private:
    const char* m_enumeration;
    const char* m_name;
    const char* m_description;
};

/// The value of `values` that is stored as `name`, or `fallback`.
template <class E>
E findByName(const QList<E>& values, const QString& name, const E& fallback,
             Qt::CaseSensitivity sensitivity = Qt::CaseSensitive)
{
    for (const E& value : values) {
        if (value.name().compare(name, sensitivity) == 0)
            return value;
    }
    return fallback;
}

} // namespace tarvello
