/*
 * Takes a meet through its life by way of the application's proxies and notifications, and turns
 * the outcome into lines of text that can be compared. createMeet() or load() must set `meet`
 * first, since event() and what builds on it dereference it; describe() and drawFaults() also
 * accept its absence. The usual path is import, check in, generate, then runRound() for each
 * round. Methods that begin with "send" leave the work pending, while their counterparts also call
 * finishWork().
 */
#include "support/MeetDriver.h"

#include "harness/ImportFile.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "platform/base/Folders.h"

#include <QFile>

#include <set>

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;

QString text(const QString& value)
{
    return value;
}

// Takes the integers and flags as well, which convert to double: true becomes "1". Numbers are
// written with six significant digits, so 1234567 would read "1.23457e+06".
QString text(double value)
{
    return QString::number(value);
}

QString text(const Enum& value)
{
    return value.name();
}

// Joins the values with single spaces and quotes nothing, so a value that has a space in it reads
// as several words. withoutStatuses() and eventFile() both rely on this separator.
template <class... Value>
QString line(const Value&... values)
{
    return QStringList{text(values)...}.join(' ');
}

// Start and completion times are reduced to whether they are set, so that two runs at different
// times of day still give equal lines. Each line repeats the event and round, because describe()
// sorts them all together.
void describeRound(const QString& event, RoundVO& round, QStringList& lines)
{
    const QString name = line(event, "round", round.roundSeqNum());
    lines << line(name, round.roundType(), round.status, round.qualifyingEntrants);
    for (const auto& race : round.races()) {
        lines << line(name, "race", race->raceSeq(), race->status, race->startTime().has_value(),
                      race->completedTime().has_value(), race->completed());
    }
    for (const auto& result : round.results()) {
        lines << line(name, result->entrantName(), "race", result->raceSeq(), "lane", result->startPosition(), "seed",
                      result->ranking(), result->resultPlacing(), result->placing, result->members().length());
    }
}

void describeEvent(MeetEventVO& event, QStringList& lines)
{
    const QString name = event.description();
    lines << line(name, event.status, event.format(), event.type(), event.preferredStarters, event.maxStarters);
    for (const auto& entrant : event.entrants()) {
        QStringList members;
        for (const auto& member : entrant->meetCompetitors())
            members << member->description();
        // The order in which members were added must not show in the line.
        members.sort();
        lines << line(name, "entrant", entrant->entrantName(), members.join('/'), entrant->ranking, entrant->checkedIn);
    }
    for (const auto& round : event.rounds())
        describeRound(name, *round, lines);
}

} // namespace

void MeetDriver::createMeet()
{
    meet = MeetVO::create(m_app.root());
    meet->meetName = "Spring Open";
    meet->status = MeetStatusEnum::CONFIGURE;
    m_app.proxy<MeetProxy>().save(meet);
    m_app.finishWork();
}

void MeetDriver::load()
{
    const QString source = m_app.source()->name();
    m_app.proxy<MeetProxy>().loadAllMeets(source);
    m_app.proxy<ClubProxy>().loadAllClubs(source);
    m_app.proxy<CompetitorProxy>().loadAllCompetitors(source);
    m_app.finishWork();

    // Readable only once the loads above have finished. It is null when the source holds no meet,
    // and that null is still selected before the early return.
    meet = m_app.root()->meets().getItem();
    m_app.perform(SELECT_MEET, meet);
    if (!meet)
        return;
    // The events are selected one after another, and a single finishWork() then covers them all.
    for (const auto& event : meet->meetEvents())
        m_app.send(SELECT_MEET_EVENT, event);
    m_app.finishWork();
}

// An empty name matches the first event, which is what the calls without a name work on.
Ref<MeetEventVO> MeetDriver::event(const QString& name) const
{
    const auto named = [&](const auto& event) { return name.isEmpty() || event->eventName == name; };
    return required(meet->meetEvents().find(named), "The event");
}

Ref<ImportContextProxy> MeetDriver::readFile(const QByteArray& text)
{
    return readImportFile(m_app, meet, "entries", text);
}

// Stops short of importing, so a caller can still change the context. The load at the end sets
// `meet` anew from the source.
Ref<ImportContextProxy> MeetDriver::prepareImport(const QByteArray& text)
{
    auto context = readFile(text);
    mapByTitles(*context);
    load();
    return context;
}

Ref<ImportContextProxy> MeetDriver::importFile(const QByteArray& text)
{
    // The notification carries the context's proxy name, which ties it to this one file.
    auto context = prepareImport(text);
    m_app.perform(MEET_IMPORT_RECORDS, {}, context->proxyName());
    return context;
}

void MeetDriver::importEvent(int size, const EventSettings& settings)
{
    importFile(eventFile(size, settings));
    // Loading again makes `meet` show what the import stored.
    load();
}

// Writes one row for each entrant, with the event's columns repeated. With default settings, rank
// 4 ends in "8,8,0,0,Runner4,Ann,4,4,Club1", as 4 % 3 is 1; the clubs are therefore Club0 to
// Club2. `harshCuts` and `type` have no column and do not reach the import.
QByteArray MeetDriver::eventFile(int size, const EventSettings& settings)
{
    const QString event = line("Sprint", settings.format, settings.preferredStarters, settings.maxStarters,
                               settings.numberOfRounds, settings.toAdvance);
    QString file = "Event.Name,Event.Format,Event.PreferredStarters,Event.MaxStarters,Event.NumRounds,Event.ToAdvance,"
                   "Competitor.LastName,Competitor.FirstName,Competitor.BibNumber,Entrant.Ranking,Club.Name\n";
    for (int rank = 1; rank <= size; ++rank)
        file += line(event, "Runner" + text(rank), "Ann", rank, rank, "Club" + text(rank % 3)).replace(' ', ',') + '\n';
    return file.toUtf8();
}

void MeetDriver::checkInAll()
{
    for (const auto& entrant : event()->entrants())
        entrant->checkedIn = true;
    // All entrants go in one call, after the flags are set on the objects in memory.
    m_app.proxy<EntrantProxy>().updateCheckIn(event()->entrants().toList());
    m_app.finishWork();
}

void MeetDriver::generate()
{
    // Set before the rounds are requested, as in MeetBuilder::generatedEvent().
    event()->confirmedStarters = event()->marshalled();
    m_app.perform(GENERATE_ROUNDS, event());
}

void MeetDriver::start(const Ref<RaceVO>& race)
{
    race->setStartTime(Clock::now());
    saveRace(race);
}

void MeetDriver::finish(const Ref<RaceVO>& race)
{
    sendFinish(race);
    m_app.finishWork();
}

// Sends the finish positions ahead of the race's completion time and does not wait, so a caller
// can act while both are still under way.
void MeetDriver::sendFinish(const Ref<RaceVO>& race)
{
    m_app.proxy<ResultProxy>().saveList(race, race->results().toList());
    race->setCompletedTime(Clock::now());
    sendRace(race);
}

// Separate from finish(): that one sets the completion time, this one the completed flag.
void MeetDriver::complete(const Ref<RaceVO>& race)
{
    race->setCompleted(true);
    saveRace(race);
}

void MeetDriver::runRound(int number)
{
    m_app.perform(DRAW_ROUND, round(number));
    // Positions are set in memory for all races here; finish() then saves those of each race in
    // turn. The draw has to come first, as it supplies the results.
    finishByRanking(round(number));
    for (const auto& race : round(number)->races()) {
        start(race);
        finish(race);
        complete(race);
    }
}

QStringList MeetDriver::describe() const
{
    QStringList lines;
    for (const auto& club : m_app.root()->clubs())
        lines << line("club", club->clubName);
    for (const auto& competitor : m_app.root()->competitors())
        lines << line("competitor", competitor->competitorName(), competitor->gender());
    if (meet) {
        lines << line("meet", meet->meetName, meet->status);
        for (const auto& entry : meet->meetCompetitors())
            lines << line("entry", entry->description(), entry->competitorClubName(), entry->chipID, entry->category);
        for (const auto& event : meet->meetEvents())
            describeEvent(*event, lines);
    }
    // Sorted so that two stores compare equal whatever order their records were loaded in.
    lines.sort();
    return lines;
}

// Finds duplicates by inserting into a set, where `second` is false for a value already present.
// Round numbers 1, 1 and 2 give one fault, and a third 1 would add another. Without a meet the
// answer is empty.
QStringList MeetDriver::drawFaults() const
{
    QStringList faults;
    for (const auto& event : meet ? meet->meetEvents().toList() : QList<Ref<MeetEventVO>>()) {
        std::set<int> roundNumbers;
        for (const auto& round : event->rounds()) {
            const QString name = line(event->description(), "round", round->roundSeqNum());
            if (!roundNumbers.insert(round->roundSeqNum()).second)
                faults << line(event->description(), "has two rounds numbered", round->roundSeqNum());
            std::set<QString> entrants;
            for (const auto& result : round->results()) {
                if (!entrants.insert(valueOf(result->entrant(), &BaseVO::uid)).second)
                    faults << line(name, "has two starters of", result->entrantName());
            }
            std::set<int> raceNumbers;
            for (const auto& race : round->races()) {
                if (!raceNumbers.insert(race->raceSeq()).second)
                    faults << line(name, "has two heats numbered", race->raceSeq());
                // A new set for each race, since the same lane may be taken in different races.
                // Position 0 counts like any other lane.
                std::set<int> lanes;
                for (const auto& result : race->results()) {
                    if (!lanes.insert(result->startPosition()).second)
                        faults << line(name, "race", race->raceSeq(), "has two starters on lane",
                                       result->startPosition());
                }
            }
        }
    }
    return faults;
}

// Replaces each word that equals a status name with "*", so "meet Spring Open" followed by its
// status becomes "meet Spring Open *". Only whole words match, but they match anywhere in the
// line, names included. The list is taken by value, and the caller's stays as it was.
QStringList MeetDriver::withoutStatuses(QStringList lines)
{
    // Gathered on the first call and kept for later ones.
    static const QStringList statuses = [] {
        QStringList names;
        const auto add = [&](const auto& values) {
            for (const auto& value : values)
                names.append(value.name());
        };
        add(RaceStatusEnum::list());
        add(RoundStatusEnum::list());
        add(MeetEventStatusEnum::list());
        add(MeetStatusEnum::list());
        return names;
    }();
    for (QString& line : lines) {
        QStringList words = line.split(' ');
        for (QString& word : words) {
            if (statuses.contains(word))
                word = "*";
        }
        line = words.join(' ');
    }
    // A line's place may have depended on the status just masked, so the earlier order no longer
    // holds.
    lines.sort();
    return lines;
}

// Reads through a newly started application, so the lines show what was stored and not what
// another driver holds in memory. It logs in only when a server is named. Errors are appended
// after the sorted lines, which makes a failed read differ from a good one.
QStringList MeetDriver::readStore(const QString& source, const QString& server)
{
    StartedFacade app(source, server);
    if (!server.isEmpty())
        app.logIn();
    MeetDriver reader(app);
    reader.load();
    return reader.describe() + app.takeErrors();
}

void MeetDriver::saveRace(const Ref<RaceVO>& race)
{
    sendRace(race);
    m_app.finishWork();
}

void MeetDriver::sendRace(const Ref<RaceVO>& race)
{
    // Marked on every send, also when only a time has changed, and before the save that follows.
    race->setStatusChanged(true);
    m_app.proxy<RaceProxy>().save(race);
}

} // namespace tarvello
