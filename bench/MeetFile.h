#pragma once

#include <QString>

namespace tarvello {

/// Import files of generated meets, with a title line of field names. Every row is one entry of a competitor in an
/// event. Competitors and clubs are named after `surname`, so that files for the same source share none.
namespace MeetFile {

/// 2,000 competitors of 100 clubs, each in 5 of 200 events: 10,000 entries, 50 to an event.
QByteArray championship(const QString& surname);

/// `rows` competitors, each in one of 200 events, from 100 clubs.
QByteArray oneEntryEach(const QString& surname, int rows);

/// One event "Sprint" of `size` entrants, ranked in order, in races of 10.
QByteArray singleEvent(const QString& surname, int size);

} // namespace MeetFile

} // namespace tarvello
