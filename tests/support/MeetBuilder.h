#pragma once

#include "meetmodel/classes/Draw.h"
#include "support/Testing.h"

namespace tarvello {

/// A data source that stores nothing.
struct NamedSource : IDataSource
{
    explicit NamedSource(QString name = "Shared")
        : m_name(std::move(name))
    {
    }
    QString name() const override { return m_name; }

private:
    QString m_name;
};

struct EventSettings
{
    EventFormatEnum format = EventFormatEnum::HEATTOFINAL;
    int preferredStarters = 8;
    int maxStarters = 8;
    bool harshCuts = false;
    int numberOfRounds = 0;
    int toAdvance = 0;
    EventTypeEnum type = EventTypeEnum::INDIVIDUAL;
};

/// Builds a meet in memory, under a root of its own or a given one. Nothing is saved.
class MeetBuilder
{
public:
    explicit MeetBuilder(const Ref<TarvelloListVO>& givenRoot = nullptr);

    Ref<ClubVO> club(const QString& name);

    /// A new competitor, entered in the meet.
    Ref<MeetCompetitorVO> entry(const QString& lastName, const QString& firstName = "Ann",
                                const Ref<ClubVO>& club = nullptr);
    Ref<MeetEventVO> event(const EventSettings& settings = {});

    /// A checked-in entrant with these members.
    Ref<EntrantVO> entrant(const Ref<MeetEventVO>& event, const QList<Ref<MeetCompetitorVO>>& members);

    /// An event with `size` single entrants, ranked 1 to `size`, and its rounds and races laid out.
    Ref<MeetEventVO> generatedEvent(int size, const EventSettings& settings = {});

    /// One race in one round, with `size` starters on lanes 1 to `size`.
    Ref<RaceVO> race(int size);

private:
    NamedSource m_source;

public:
    Ref<TarvelloListVO> root;
    Ref<MeetVO> meet;
};

/// Creates the round's starters and draws all its races. Answers the round.
Ref<RoundVO> drawInMemory(const Ref<RoundVO>& round);

/// Finishes each race of the round in the order of its entrants' rankings.
void finishByRanking(const Ref<RoundVO>& round);
void finishByRanking(const Ref<RaceVO>& race);

/// The entrants' rankings in each race of the round, ascending.
std::vector<std::vector<int>> rankingsByRace(const Ref<RoundVO>& round);

} // namespace tarvello
