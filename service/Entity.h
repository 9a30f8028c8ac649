#pragma once

#include "platform/amf/AmfValue.h"

#include <span>

namespace tarvello {

struct Entity;

/// One stored value of a record: its name on the way in, which also names its column, and its key in a fetched row.
/// The texts of fields and entities are literals (`u""_s`): every fetched row copies them, on many threads at once,
/// and a copy of a literal touches no shared reference count.
struct Field
{
    enum Type {
        Text,
        /// A text that is not shown to those who can read a meet only because it is public.
        PrivateText,
        Integer,
        Real,
        Flag,
        Time,
        /// The stored name of an enumeration value.
        Choice,
        /// A link that is required and never changes. Deleting its target deletes the record.
        Owner,
        /// A link that may be empty. Deleting its target empties it.
        Reference,
    };

    /// The longest text that a field takes, in UTF-16 units. Every stored text reaches every device that reads the
    /// list, deleted or not, so a name is short and only a receipt, which a payment gateway writes, may be long.
    static constexpr qsizetype SHORT_TEXT = 200;
    static constexpr qsizetype LONG_TEXT = 4000;

    QString name;
    QString key;
    Type type = Text;
    const Entity* target = nullptr;
    qsizetype maxLength = SHORT_TEXT;

    /// The value to store for what a client sent; refuses the call when it is of another kind or too long.
    AmfValue read(const AmfValue& sent) const;
};

/// One kind of record. Its table, its statements, its rows and its part in a cascade all follow from this.
struct Entity
{
    QString table;

    /// What messages call it.
    QString noun;
    QString uidKey;

    /// The member of the owner's transfer record that says up to when the client knows this list.
    QString syncMember;

    /// The first is the link to the owner, unless the record belongs directly to an account.
    std::vector<Field> fields;

    /// The values of each member, for a record that has members. The first identifies the member.
    std::vector<Field> memberFields;

    const Field* owner() const { return fields.front().type == Field::Owner ? &fields.front() : nullptr; }
    size_t indexOf(QAnyStringView name) const;
};

namespace Entities {

extern const Entity ALLEY_TYPE, CLUB, COMPETITOR, MEET, PRICE, ENTRY, EVENT, ENTRANT, ROUND, RACE, RESULT;

std::span<const Entity* const> all();

struct Link
{
    const Entity& entity;
    const Field& field;
};

/// Every field that can name a record of `target`.
std::vector<Link> linksTo(const Entity& target);

} // namespace Entities
} // namespace tarvello
