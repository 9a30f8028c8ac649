#pragma once

#include "model/dao/RecordLayout.h"

/// The wire members, row keys and local columns of every transfer record.
namespace tarvello::Layouts {

/// The database's own time, in whole seconds, as milliseconds.
inline constexpr auto STORE_TIME = "strftime('%s', 'now') * 1000"_L1;

const RecordLayout& alley();
const RecordLayout& club();
const RecordLayout& competitor();
const RecordLayout& meet();
const RecordLayout& meetCompetitor();
const RecordLayout& meetEvent();
const RecordLayout& entrant();
const RecordLayout& round();
const RecordLayout& race();
const RecordLayout& result();
const RecordLayout& resultMember();

/// Any transfer record as it travels. One of an unlisted kind carries the base members alone.
AmfObject toWire(const BaseTO& to);

/// The base members of a record that travels as itself, not as its transfer record.
AmfObject ownMembers(const BaseVO& record);

} // namespace tarvello::Layouts
