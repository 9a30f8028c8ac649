#pragma once

#include "enum/Enum.h"

namespace tarvello {

/// A status, with the 24-bit RGB colours of the rows that show it.
class StatusEnum : public Enum
{
public:
    constexpr StatusEnum(QLatin1StringView enumeration, const char* name, const char* description, quint32 color,
                         quint32 highColor, int sortSeq)
        : Enum(enumeration, name, description)
        , m_color(color)
        , m_highColor(highColor)
        , m_sortSeq(sortSeq)
    {
    }

    quint32 color() const { return m_color; }
    quint32 high_color() const { return m_highColor; }
    int sortSeq() const { return m_sortSeq; }

private:
    quint32 m_color;
    quint32 m_highColor;
    int m_sortSeq;
};

/// The status stored as `name`: none without a text, `fallback` for a text that is not one of `E::list()`.
template <class E>
std::optional<E> findStatus(const OptionalText& name, const E& fallback)
{
    return name ? std::optional(findByName(E::list(), *name, fallback)) : std::nullopt;
}

} // namespace tarvello
