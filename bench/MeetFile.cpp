/*
 * Writes generated import files as comma-separated text. Each generator picks the competitor,
 * club, event and ranking by arithmetic on a running number, and append turns one such entry into
 * a line whose columns must follow the order of TITLES.
 */
#include "MeetFile.h"

namespace tarvello::MeetFile {
namespace {

constexpr auto TITLES = "Competitor.LastName,Competitor.FirstName,Competitor.BibNumber,Club.Name,Event.EventNumber,"
                        "Event.Name,Event.Format,Event.PreferredStarters,Event.MaxStarters,Entrant.Ranking\n";

struct Entry
{
    // A reference, so an entry must not outlive the surname it was built from.
    const QString& surname;
    int competitor;
    int club;
    int event;
    int ranking;
    int lanes = 8;
};

void append(QByteArray& file, const Entry& entry)
{
    file += QStringLiteral("%1%2,Ann,%3,%1 Club %4,%5,Event %5,HeatToFinal,%6,%6,%7\n")
                .arg(entry.surname)
                .arg(entry.competitor)
                .arg(entry.competitor + 1)
                .arg(entry.club)
                .arg(entry.event + 1)
                .arg(entry.lanes)
                .arg(entry.ranking)
                .toUtf8();
}

} // namespace

QByteArray championship(const QString& surname)
{
    constexpr int COMPETITORS = 2'000;
    constexpr int EVENTS_EACH = 5;
    constexpr int EVENTS = 200;
    constexpr int SHARE = EVENTS / EVENTS_EACH;
    QByteArray file = TITLES;
    for (int round = 0; round < EVENTS_EACH; ++round) {
        // Each round has 40 events of its own, so nobody enters an event twice: competitor 45 in
        // round 2 gets index 85, written as event 86, with ranking 2.
        for (int competitor = 0; competitor < COMPETITORS; ++competitor)
            append(file,
                   {surname, competitor, competitor % 100, round * SHARE + competitor % SHARE, competitor / SHARE + 1});
    }
    return file;
}

QByteArray oneEntryEach(const QString& surname, int rows)
{
    QByteArray file = TITLES;
    // Competitor 450 gets club 50, event index 50 and ranking 3.
    for (int competitor = 0; competitor < rows; ++competitor)
        append(file, {surname, competitor, competitor % 100, competitor % 200, competitor / 200 + 1});
    return file;
}

QByteArray singleEvent(const QString& surname, int size)
{
    QByteArray file = TITLES;
    for (int competitor = 0; competitor < size; ++competitor)
        append(file, {surname, competitor, competitor % 3, 0, competitor + 1, 10});
    return file;
}

} // namespace tarvello::MeetFile
