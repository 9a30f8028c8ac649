/*
 * Finds, drops and replaces a record's members by their key, the first value of each member's
 * list.
 */
#include "service/Record.h"

#include <algorithm>

namespace tarvello {
namespace {

auto hasKey(const AmfValue& key)
{
    return [&key](const AmfValue& member) { return member.list().at(0) == key; };
}

} // namespace

bool Record::hasMember(const AmfValue& key) const
{
    return std::ranges::any_of(members, hasKey(key));
}

void Record::removeMember(const AmfValue& key)
{
    std::erase_if(members, hasKey(key));
}

void Record::putMember(AmfList member)
{
    // The predicate refers into `member`, so the search has to end before the move.
    const auto found = std::ranges::find_if(members, hasKey(member.at(0)));
    if (found == members.end())
        members.emplace_back(std::move(member));
    else
        *found = std::move(member);
}

} // namespace tarvello
