#pragma once

#include "meetmodel/model/to/MeetEventTO.h"
#include "meetmodel/model/vo/AlleyTypeVO.h"
#include "meetmodel/model/vo/MeetVO.h"

namespace tarvello {

class EntrantVO;
class MeetEventFormatManager;
class RoundVO;

/// One event of a meet: its settings, its entrants, its rounds in order, and the manager of its format.
class MeetEventVO : public OwnedVO
{
public:
    static constexpr auto NAME = "MeetEvent"_L1;
    using TO = MeetEventTO;

    static Ref<MeetEventVO> create(const Ref<MeetVO>& meet = nullptr, const QString& key = {});
    static SortChoices sortFieldList();

    Ref<MeetVO> meet() const { return ownerAs<MeetVO>(); }
    void setMeet(const Ref<MeetVO>& meet) { join(meet, &MeetVO::addMeetEvent); }

    QString filterString() const override;
    QString description() const override; ///< "Ev 3: Under 12 Male 500m"
    QString eventDesc() const;            ///< "Ev 3: 500m"
    QString eventTitle() const;           ///< "Under 12 Male"

    GenderEnum gender() const { return m_gender; }
    void setGender(GenderEnum gender) { change(m_gender, gender); }
    QString genderDescription() const { return m_gender.description(); }

    EventTypeEnum type() const { return m_type; }
    void setType(EventTypeEnum type) { change(m_type, type); }
    EventTypeResultEnum typeResult() const { return m_typeResult; }
    void setTypeResult(EventTypeResultEnum typeResult) { change(m_typeResult, typeResult); }

    EventFormatEnum format() const { return m_format; }

    /// Every write, a merge included, gives the event a new manager.
    void setFormat(EventFormatEnum format);
    Ref<MeetEventFormatManager> formatManager() const { return m_formatManager; }

    /// Whether rounds may still be generated.
    bool isOpen() const { return status == MeetEventStatusEnum::OPEN || status == MeetEventStatusEnum::MARSHALLING; }

    Collection<EntrantVO>& entrants() { return m_entrants; }
    void addEntrant(const Ref<EntrantVO>& entrant);
    void removeEntrant(const Ref<EntrantVO>& entrant);
    int registered() const { return m_entrants.length(); }

    /// The entrants that are checked in or already hold a result, as they stand now.
    QList<Ref<EntrantVO>> marshallist() const;
    int marshalled() const { return int(marshallist().size()); }

    /// The entrant with that tag, else the meet's entry with it, else none.
    Ref<BaseVO> findEntrantbyRFID(const QString& id) const;

    Collection<RoundVO>& rounds() { return m_rounds; }
    void addRound(const Ref<RoundVO>& round);
    void removeRound(const Ref<RoundVO>& round);
    int roundCount() const { return m_rounds.length(); }
    Ref<RoundVO> getRound(const QString& uid) const;
    Ref<RoundVO> getPrevRound(const Ref<RoundVO>& round) const;

    /// Since when the event's races and results are known.
    void setRoundRefreshDate(Instant time) { m_roundRefreshDate = time; }

    /// Asks for the status of the event, its rounds and their races to be worked out again.
    void invalidateStatus();

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    /// Forgets the entrants and rounds, without destroying them, so that the next selection loads them afresh.
    void reset() override;

    QString eventName;
    int eventNumber = 0; ///< 0 means unnumbered.
    QString category;
    int preferredStarters = 0;
    int maxStarters = 0;
    int teamSize = 0;
    bool harshCuts = false; ///< Sizes round 1 by `maxStarters` and rounds the cuts down.
    int numberOfRounds = 0; ///< The ordinary rounds of a round robin or of graded rounds.
    int toAdvance = 0;      ///< Graded rounds: how many places move one race up, and how many down.
    bool preDrawAllowed = false;
    int confirmedStarters = 0; ///< The head count that generation plans for. Never stored.
    Ref<AlleyTypeVO> alleyType;
    MeetEventStatusEnum status = MeetEventStatusEnum::OPEN;
    bool statusChanged = false;
    bool statusUnstored = false; ///< A write of the status failed, so the store may hold another.

private:
    using OwnedVO::OwnedVO;
    void unlink() override;
    QString numberPrefix() const;

    GenderEnum m_gender = GenderEnum::NONE;
    EventTypeEnum m_type = EventTypeEnum::INDIVIDUAL;
    EventTypeResultEnum m_typeResult = EventTypeResultEnum::PLACING;
    EventFormatEnum m_format = EventFormatEnum::HEATTOFINAL;
    Ref<MeetEventFormatManager> m_formatManager;
    Collection<EntrantVO> m_entrants;
    Collection<RoundVO> m_rounds;

    /// What `reset()` dropped. A screen or a pending request may still hold a race or a result, whose links to its
    /// round and entrant are weak.
    QList<Ref<BaseVO>> m_dropped;
    Instant m_roundRefreshDate = Clock::now();
};

} // namespace tarvello
