#pragma once

#include "platform/amf/AmfValue.h"

namespace tarvello {

/// The arguments of one call. Reading one that is missing or of another type refuses the call.
class Arguments
{
public:
    explicit Arguments(AmfValue values)
        : m_values(std::move(values))
    {
    }

    const AmfValue& values() const { return m_values; }

    const AmfValue& record(size_t index) const;
    const AmfList& records(size_t index) const;

    /// Null reads as "".
    QString text(size_t index) const;

    /// Null when the argument is missing.
    const AmfValue& optional(size_t index) const;

private:
    AmfValue m_values;
};

/// `value` as the uid of a record; refuses the call when it cannot be one.
QString uidOf(const AmfValue& value);

/// The version of a record that a device last read or was answered, as its transfer record `sent` says, and at least
/// the first. Unset when it says none, and then the write is taken whatever the record's version.
std::optional<qint64> versionSeen(const AmfValue& sent);

} // namespace tarvello
