#pragma once

#include "harness/StartedFacade.h"
#include "meetmodel/model/context/ImportContextProxy.h"
#include "meetmodel/model/vo/ResultVO.h"
#include "support/MeetBuilder.h"

namespace tarvello {

/// Runs one meet on a started facade with the requests that the screens make. Each call returns when the work that it
/// led to is done.
class MeetDriver
{
public:
    explicit MeetDriver(StartedFacade& app)
        : m_app(app)
    {
    }

    void createMeet();

    /// Fetches whatever is due of the source's lists, and of the first meet, down to its results.
    void load();

    /// The first event, or the one of that name.
    Ref<MeetEventVO> event(const QString& name = {}) const;

    /// Of the first event, numbered from 1.
    Ref<RoundVO> round(int number) const { return event()->rounds().getItemAt(number - 1); }

    /// Writes `text` to the documents folder and has it read up to the field list.
    Ref<ImportContextProxy> readFile(const QByteArray& text);

    /// Also maps each column by its title in the first line, such as "Event.Name", and loads the lists.
    Ref<ImportContextProxy> prepareImport(const QByteArray& text);
    Ref<ImportContextProxy> importFile(const QByteArray& text);

    /// Imports an event "Sprint" with `size` entrants, Runner1 ranked 1 and so on, and loads it.
    void importEvent(int size, const EventSettings& settings = {});
    static QByteArray eventFile(int size, const EventSettings& settings = {});

    void checkInAll();

    /// Confirms the head count and asks for the rounds.
    void generate();
    void start(const Ref<RaceVO>& race);

    /// Saves the finishes that the race's results hold, and the time, as an official does at the finish line.
    void finish(const Ref<RaceVO>& race);

    /// The same, without waiting for the answers, so that another device may record its finishes meanwhile.
    void sendFinish(const Ref<RaceVO>& race);
    void complete(const Ref<RaceVO>& race);

    /// Draws the round and takes each of its races to completion, placed by the entrants' rankings.
    void runRound(int number);

    /// Everything that memory holds of the source and its meet, one line for each record, in a fixed order.
    QStringList describe() const;

    /// What is wrong with the draws that memory holds: a lane of a race with two starters, an entrant with two starters
    /// in one round, two heats of a round or two rounds of an event with one number. One line for each fault.
    QStringList drawFaults() const;

    /// The lines of `describe` with each status in place of "*".
    static QStringList withoutStatuses(QStringList lines);

    /// What another device that has just started reads, as `describe` puts it, followed by any errors that it hears.
    static QStringList readStore(const QString& source, const QString& server = {});

    Ref<MeetVO> meet;

private:
    void saveRace(const Ref<RaceVO>& race);
    void sendRace(const Ref<RaceVO>& race);

    StartedFacade& m_app;
};

} // namespace tarvello
