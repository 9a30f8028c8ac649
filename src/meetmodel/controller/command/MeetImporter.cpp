/*
 * Turns one import row at a time into records: club, event, competitor, the competitor's entry in
 * the meet, and last a place in the event. The first four go through remembered(), which keeps a
 * cache for each type and spares the proxy a repeated search. Around the calls to the proxies,
 * watch() notes in m_created what a list gains. added() counts these notes and undoSome() destroys
 * the noted records from the last back, so the order of the notes matters.
 */
#include "meetmodel/controller/command/MeetImporter.h"

#include "meetmodel/model/context/ImportFile.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "platform/mvc/Facade.h"

#include <QScopeGuard>

namespace tarvello {

using enum ImportField;

namespace {

template <class VO>
qsizetype countOf(const QList<Ref<BaseVO>>& records)
{
    return std::ranges::count_if(records, [](const Ref<BaseVO>& record) { return as<VO>(record) != nullptr; });
}

} // namespace

// m_root is found through the member m_meet, as the parameter has been moved from by then, so
// m_meet must stay declared before m_root.
MeetImporter::MeetImporter(Facade& facade, Ref<MeetVO> meet, ImportMap map, QChar separator, Txn txn)
    : m_facade(facade)
    , m_meet(std::move(meet))
    , m_root(required(m_meet->owner(), "The root list"))
    , m_map(std::move(map))
    , m_separator(separator)
    , m_txn(std::move(txn))
{
}

OptionalText MeetImporter::numberCell(ImportField field) const
{
    return ImportFile::numberText(cell(field), m_separator);
}

// The guard compares lengths when its scope ends, even by an exception: if the list grew from 40
// to 41, the item at index 40 is noted. It notes one item at most, and the list must outlive it.
// The return type is deduced, so this definition has to stay above its callers.
auto MeetImporter::watch(const ValueObjectCollection& list)
{
    return qScopeGuard([this, &list, before = list.length()] {
        if (list.length() > before)
            m_created.append(list.getItemAt(before));
    });
}

void MeetImporter::load(const ImportRow& row)
{
    // cell() reads m_row, so it is set before the getters run.
    m_row = row;
    const auto club = getClub();
    const auto event = getMeetEvent();
    const auto competitor = getCompetitor();
    const auto entry = getMeetCompetitor(competitor, club);
    if (event)
        enter(event, entry, club);
    m_namedAny = m_namedAny || club || event || competitor;
}

ImportContextProxy::Added MeetImporter::added() const
{
    // A competitor is counted by the new entry in the meet, so one whom the source knew already
    // counts too.
    return {.clubs = countOf<ClubVO>(m_created),
            .competitors = countOf<MeetCompetitorVO>(m_created),
            .events = countOf<MeetEventVO>(m_created),
            .entries = countOf<EntrantVO>(m_created)};
}

// The last goes first: an entry that is destroyed while it is still a member takes its whole team with it.
bool MeetImporter::undoSome()
{
    // With 5000 records, three calls destroy 2000, 2000 and 1000, and the third answers false.
    constexpr int BATCH = 2000;
    for (int count = 0; count < BATCH && !m_created.isEmpty(); ++count)
        m_created.takeLast()->destroy();
    return !m_created.isEmpty();
}

// A record that has been destroyed meanwhile is no longer in its list, and the proxy is asked again.
template <class VO, class FindOrCreate>
Ref<VO> MeetImporter::remembered(Cache<VO>& cache, const QString& key, FindOrCreate findOrCreate)
{
    if (const Ref<VO> known = cache.value(key); known && !known->isDestroyed())
        return known;
    Ref<VO> record = findOrCreate();
    if (record)
        cache.insert(key, record);
    return record;
}

Ref<ClubVO> MeetImporter::getClub()
{
    const OptionalText name = cell(ClubName);
    if (!name || name->isEmpty())
        return nullptr;
    return remembered(m_clubs, *name, [&] {
        const auto watched = watch(m_root->clubs());
        return m_facade.proxy<ClubProxy>().injectClub(m_root->source(), name, m_txn);
    });
}

Ref<MeetEventVO> MeetImporter::getMeetEvent()
{
    const OptionalText name = cell(EventName);
    if (!name || name->isEmpty())
        return nullptr;
    const auto gender = GenderEnum::getNameEnum(cell(EventGender));
    const OptionalText category = cell(EventCategory);
    // The first row with a key settles the event's number, type and format, since later rows get
    // the remembered event. A missing gender counts as NONE and a missing category as empty text.
    const QString key = *name + '|' + gender.value_or(GenderEnum::NONE).name() + '|' + category.value_or("");
    return remembered(m_events, key, [&] {
        const auto watched = watch(m_meet->meetEvents());
        return m_facade.proxy<MeetEventProxy>().injectMeetEvent(
            m_meet, name, number(EventNumber), gender, EventTypeEnum::getNameEnum(cell(EventType)),
            EventTypeResultEnum::getNameEnum(cell(EventTypeResult)), category,
            EventFormatEnum::getNameEnum(cell(EventFormat)), numberCell(EventPreferredStarters),
            numberCell(EventMaxStarters), numberCell(EventToAdvance), numberCell(EventNumRounds), m_txn);
    });
}

Ref<CompetitorVO> MeetImporter::getCompetitor()
{
    const OptionalText last = cell(CompetitorLastName);
    const OptionalText first = cell(CompetitorFirstName);
    if (last.value_or("").isEmpty() && first.value_or("").isEmpty())
        return nullptr;
    // Either name is enough: the last name Lee alone gives the key "Lee|". The bar keeps Le and
    // eAnn apart from Lee and Ann.
    return remembered(m_competitors, last.value_or("") + '|' + first.value_or(""), [&] {
        const auto watched = watch(m_root->competitors());
        return m_facade.proxy<CompetitorProxy>().injectCompetitor(
            m_root->source(), last, first, GenderEnum::getNameEnum(cell(CompetitorGender)), cell(CompetitorDOB), m_txn);
    });
}

Ref<MeetCompetitorVO> MeetImporter::getMeetCompetitor(const Ref<CompetitorVO>& competitor, const Ref<ClubVO>& club)
{
    if (!competitor)
        return nullptr;
    return remembered(m_entries, keyWithClub(competitor->uid(), club), [&] {
        const auto watched = watch(m_meet->meetCompetitors());
        return m_facade.proxy<MeetCompetitorProxy>().injectMeetCompetitor(
            m_meet, competitor, club, number(CompetitorBibNumber), cell(CompetitorChipID), cell(CompetitorCategory),
            m_txn);
    });
}

void MeetImporter::enter(const Ref<MeetEventVO>& event, const Ref<MeetCompetitorVO>& entry, const Ref<ClubVO>& club)
{
    auto& entrants = m_facade.proxy<EntrantProxy>();
    const int ranking = number(EntrantRanking);
    const int draw = number(EntrantDraw);

    // Guards end in reverse order, so a new membership is noted before its new team, and after the
    // entry from getMeetCompetitor(). undoSome() therefore destroys the team, the membership and
    // the entry in that order.
    const auto watchedEntrants = watch(event->entrants());
    if (const auto team = entrants.injectTeam(event, club, cell(EntrantTeamName), ranking, draw, m_txn)) {
        const auto watchedMembers = watch(team->members());
        entrants.injectTeamEntrant(team, entry, m_txn);
    } else {
        entrants.injectIndividualEntrant(event, entry, club, ranking, draw, m_txn);
    }
}

} // namespace tarvello
