#pragma once

#include "service/Entity.h"

namespace tarvello {

/// One stored record. A deleted one stays as a tombstone, so that other devices hear of the deletion.
struct Record
{
    const Entity* entity = nullptr;
    QString uid;

    /// Whose record it is, fixed when it is created. `meet` is "" outside a meet and its own uid for a meet.
    QString account;
    QString meet;

    qint64 version = 0;
    bool deleted = false;
    qint64 lastUpdated = 0;

    /// One value for each of the entity's fields; for each member, a list with one for each member field.
    AmfList values;
    AmfList members;

    bool is(const Entity& kind) const { return entity == &kind; }

    /// Whether the two say the same; the version, stamps and owners aside.
    bool hasSameContent(const Record& other) const
    {
        return deleted == other.deleted && values == other.values && members == other.members;
    }
    const AmfValue& operator[](QAnyStringView name) const { return values.at(entity->indexOf(name)); }
    AmfValue& operator[](QAnyStringView name) { return values.at(entity->indexOf(name)); }

    bool hasMember(const AmfValue& key) const;
    void removeMember(const AmfValue& key);

    /// Replaces the member with the same key, or appends it.
    void putMember(AmfList member);
};

} // namespace tarvello
