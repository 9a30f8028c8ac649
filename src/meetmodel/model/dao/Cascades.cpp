/*
 * Builds the SQL that erases rows along with what hangs on them, as lists of statements. A
 * caller's condition is wrapped in nested subqueries that lead from the picked rows down to their
 * dependants, and the functions call each other to cover the deeper levels. The dependants are
 * found through rows that are still there, so children go before parents: once a parent is gone,
 * its subquery finds nothing and the children would stay behind. Each wrapping uses the condition
 * once, which keeps one "?" per statement.
 */
#include "meetmodel/model/dao/Cascades.h"

#include "platform/base/Text.h"

namespace tarvello::Cascades {
namespace {

QString deleteFrom(const char* table, const QString& condition)
{
    return u"DELETE FROM %1 WHERE %2"_s.arg(QLatin1StringView(table), condition);
}

/// The condition that `column` holds the value that it has in one of the rows of `table` picked by `condition`.
QString linkedTo(const char* column, const char* table, const QString& condition)
{
    // For "ROUND_UID", "ROUND" and "MEET_EVENT_UID = ?" this gives "ROUND_UID IN (SELECT ROUND_UID
    // FROM ROUND WHERE MEET_EVENT_UID = ?)". The column must have the same name in the table that
    // is searched and in the one the result is applied to.
    return u"%1 IN (SELECT %1 FROM %2 WHERE %3)"_s.arg(QLatin1StringView(column), QLatin1StringView(table), condition);
}

} // namespace

// Entries and entrants outlive their club and only lose the link to it, which has to happen while
// the CLUB row can still be found.
QStringList clubs(const QString& condition)
{
    const QString ofClubs = linkedTo("CLUB_UID", "CLUB", condition);
    return {"UPDATE MEETCOMPETITOR SET CLUB_UID = NULL WHERE " + ofClubs,
            "UPDATE ENTRANT SET CLUB_UID = '' WHERE " + ofClubs, deleteFrom("CLUB", condition)};
}

QStringList competitors(const QString& condition)
{
    return meetCompetitors(linkedTo("COMPETITOR_UID", "COMPETITOR", condition)) << deleteFrom("COMPETITOR", condition);
}

QStringList meets(const QString& condition)
{
    const QString ofMeets = linkedTo("MEET_UID", "MEET", condition);
    // Entrants are erased here because meetEvents leaves them alone, and ahead of it because they
    // are found through the MEETEVENT rows that it deletes.
    return entrants(linkedTo("MEET_EVENT_UID", "MEETEVENT", ofMeets))
           << meetEvents(ofMeets) << deleteFrom("MEETCOMPETITOR", ofMeets) << deleteFrom("MEET", condition);
}

QStringList meetCompetitors(const QString& condition)
{
    const QString ofEntries = linkedTo("MEET_COMPETITOR_UID", "MEETCOMPETITOR", condition);
    // Reaches every entrant that has one of the entries as a member. For a team of A and B,
    // erasing A's entry removes the team, its results and both membership rows, while B's own
    // entry stays.
    const QString ofTheirEntrants = linkedTo("ENTRANT_UID", "ENTRANTCOMPETITOR", ofEntries);

    // A former member of a team is still named by the groups in which it raced.
    return results(ofTheirEntrants) << deleteFrom("RESULTCOMPETITOR", ofEntries)
                                    << deleteFrom("ENTRANT", ofTheirEntrants)
                                    << deleteFrom("ENTRANTCOMPETITOR", ofTheirEntrants)
                                    << deleteFrom("MEETCOMPETITOR", condition);
}

QStringList meetEvents(const QString& condition)
{
    // The condition picks events, so it is first turned into one that picks their rounds by
    // MEET_EVENT_UID.
    return rounds(linkedTo("MEET_EVENT_UID", "MEETEVENT", condition)) << deleteFrom("MEETEVENT", condition);
}

QStringList entrants(const QString& condition)
{
    const QString ofEntrants = linkedTo("ENTRANT_UID", "ENTRANT", condition);
    return results(ofEntrants) << deleteFrom("ENTRANTCOMPETITOR", ofEntrants) << deleteFrom("ENTRANT", condition);
}

QStringList rounds(const QString& condition)
{
    // With "ROUND_UID = ?" four statements come out, in this order: RESULTCOMPETITOR, RESULT,
    // RACE, ROUND.
    const QString ofRounds = linkedTo("ROUND_UID", "ROUND", condition);
    return results(ofRounds) << deleteFrom("RACE", ofRounds) << deleteFrom("ROUND", condition);
}

QStringList races(const QString& condition)
{
    // The results are detached first, since the subquery needs the RACE rows; both positions go
    // back to 0 with the link.
    return {"UPDATE RESULT SET RACE_UID = NULL, START_POSITION = 0, FINISH_POSITION = 0 WHERE "
                + linkedTo("RACE_UID", "RACE", condition),
            deleteFrom("RACE", condition)};
}

QStringList results(const QString& condition)
{
    // The members of a result are found through its RESULT row, so they go first.
    return {deleteFrom("RESULTCOMPETITOR", linkedTo("RESULT_UID", "RESULT", condition)),
            deleteFrom("RESULT", condition)};
}

} // namespace tarvello::Cascades
