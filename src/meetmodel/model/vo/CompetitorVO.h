#pragma once

#include "meetmodel/model/to/CompetitorTO.h"
#include "meetmodel/model/vo/TarvelloListVO.h"
#include "model/vo/OwnedVO.h"
#include "model/vo/SortChoice.h"

namespace tarvello {

class MeetCompetitorVO;

/// A person, with their entries in meets. Destroying the competitor destroys those entries.
class CompetitorVO : public OwnedVO
{
public:
    static constexpr auto NAME = "Competitor"_L1;
    using TO = CompetitorTO;

    static Ref<CompetitorVO> create(const Ref<TarvelloListVO>& owner = nullptr, const QString& key = {});
    static SortChoices sortFieldList();

    Ref<TarvelloListVO> owner() const { return ownerAs<TarvelloListVO>(); }
    void setOwner(const Ref<TarvelloListVO>& owner) { join(owner, &TarvelloListVO::addCompetitor); }

    GenderEnum gender() const { return m_gender; }
    void setGender(std::optional<GenderEnum> gender) { change(m_gender, gender.value_or(GenderEnum::NONE)); }

    /// "Smith, Anna", or "Smith" without a first name.
    QString competitorName() const;
    QString description() const override { return competitorName(); }
    QString filterString() const override;

    Collection<MeetCompetitorVO>& meetCompetitors() { return m_meetCompetitors; }
    void addMeetCompetitor(const Ref<MeetCompetitorVO>& entry);
    void removeMeetCompetitor(const Ref<MeetCompetitorVO>& entry);

    /// True for a meet in which the competitor already has an entry.
    bool isExcluded(const Ref<BaseVO>& item) const;

    Ref<BaseTO> getTO() const override;
    void mergeItem(const BaseTO& to) override;

    QString firstName;
    QString lastName;

private:
    using OwnedVO::OwnedVO;
    void unlink() override;

    GenderEnum m_gender = GenderEnum::NONE;
    Collection<MeetCompetitorVO> m_meetCompetitors;
};

} // namespace tarvello
