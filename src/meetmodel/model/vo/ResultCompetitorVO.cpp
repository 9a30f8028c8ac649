/*
 * Ties a group of team members to one team result. The group holds links to the result and to its
 * members, and it reaches the team through the result, so each change of membership goes to the
 * group's own list first and then to the result's entrant. Names and searches are worked out from
 * the resolved links at each call, so nothing here needs refreshing when a member's data arrives
 * later. Rows leave through getTO() or, with a member filled in, getMemberTO(), and come back
 * through mergeItem().
 */
#include "meetmodel/model/vo/ResultCompetitorVO.h"

#include "meetmodel/model/vo/ResultVO.h"

namespace tarvello {

Ref<ResultCompetitorVO> ResultCompetitorVO::create(const Ref<ResultVO>& result, const Ref<MeetCompetitorVO>& member,
                                                   int group)
{
    auto row = std::make_shared<ResultCompetitorVO>(NAME);
    row->group = group;
    // The result must be linked before the member is added, because addGroupMember() finds the
    // team through it; the other way round the team would not be told of this group.
    row->setResult(result);
    row->addGroupMember(member);
    return row;
}

void ResultCompetitorVO::setResult(const Ref<ResultVO>& result)
{
    if (result == m_result.get())
        return;
    // The link is in place before the result takes the group, so result() already answers while
    // addMember() runs.
    m_result.set(result);
    if (result)
        result->addMember(self(this));
}

QString ResultCompetitorVO::filterString() const
{
    // The leading space puts a space before the first word as before the later ones, so a search
    // text such as " SM" can match at the start of any word. Team "Red" with member "Smith, Jane"
    // in group 2 gives " RED 2 - SMITH, JANE".
    return result() ? (' ' + entrantDesc() + ' ' + competitorName()).toUpper() : QString();
}

QString ResultCompetitorVO::entrantDesc() const
{
    return m_result.read(&ResultVO::entrantName);
}

QString ResultCompetitorVO::competitorName() const
{
    QStringList names;
    for (const auto& member : groupmembers())
        names.append(member->competitorName());
    return withGroupNumber(names);
}

QString ResultCompetitorVO::lastName() const
{
    return lastNames().value_or(QString());
}

QString ResultCompetitorVO::lastNameResult() const
{
    // A group still waiting for a member's competitor shows nothing, not a placing without names.
    const auto names = lastNames();
    // Missing names are tested first, so the dereference below always has a value. A placing of
    // "0" adds no brackets and leaves the names alone.
    if (!names || resultPlacing() == "0")
        return names.value_or(QString());
    return *names + " [" + resultPlacing() + ']';
}

std::optional<QString> ResultCompetitorVO::lastNames() const
{
    QStringList names;
    for (const auto& member : groupmembers()) {
        // One member without a competitor gives up the whole list, so a partial list is never
        // taken for the full group.
        if (!member->competitor())
            return std::nullopt;
        names.append(member->competitor()->lastName);
    }
    return withGroupNumber(names);
}

QList<Ref<MeetCompetitorVO>> ResultCompetitorVO::groupmembers() const
{
    QList<Ref<MeetCompetitorVO>> members;
    for (const auto& link : m_groupmembers) {
        // Links that yield no record are left out, so callers can use each member without a null
        // test, and the list may be shorter than m_groupmembers.
        if (const auto member = link.get())
            members.append(member);
    }
    return members;
}

bool ResultCompetitorVO::hasMember(const QString& uid) const
{
    return std::ranges::any_of(groupmembers(), [&](const auto& member) { return member->uid() == uid; });
}

bool ResultCompetitorVO::hasChipId(const QString& rfid) const
{
    return std::ranges::any_of(groupmembers(), [&](const auto& member) { return member->hasChipId(rfid); });
}

void ResultCompetitorVO::addGroupMember(const Ref<MeetCompetitorVO>& member)
{
    if (!member || hasMember(member->uid()))
        return;
    m_groupmembers.emplaceBack().set(member);
    if (const auto team = entrant())
        team->addResultCompetitor(self(this), member);
}

void ResultCompetitorVO::removeGroupMember(const Ref<MeetCompetitorVO>& member)
{
    // A count of zero means that the member was not in this group, so the team is not told and the
    // group is not destroyed.
    if (m_groupmembers.removeIf([&](const auto& link) { return sameRecord(link.get(), member); }) == 0)
        return;

    // This reference keeps the group alive to the end of the method, even if the team lets go of
    // its own.
    const auto row = self(this);
    if (const auto team = entrant())
        team->removeResultCompetitor(row, member);
    if (groupmembers().isEmpty())
        destroy();
}

ResultCompetitorTO ResultCompetitorVO::getMemberTO(const Ref<MeetCompetitorVO>& member) const
{
    TO to = transferOf(*this);
    // getTO() leaves the member out, so it is filled in here. A group of three gives three rows
    // that differ only in this uid.
    to.meet_competitor_uid = uidOf(member);
    return to;
}

Ref<BaseTO> ResultCompetitorVO::getTO() const
{
    auto to = std::make_shared<TO>();
    to->result_uid = uidOf(result());
    to->finishPosition = finishPosition;
    to->deadHeat = deadHeat;
    to->placing = placing;
    to->group = group;
    return to;
}

void ResultCompetitorVO::mergeItem(const BaseTO& to)
{
    // A row of another type throws std::bad_cast here, before a field is touched. The uids in the
    // row are not read, so the links stay as they are.
    const auto& row = dynamic_cast<const TO&>(to);
    finishPosition = row.finishPosition;
    deadHeat = row.deadHeat;
    placing = row.placing;
    group = row.group;
}

void ResultCompetitorVO::unlink()
{
    if (const auto owner = m_result.pin())
        owner->removeMember(self(this));

    const auto team = entrant();
    for (auto& link : m_groupmembers) {
        if (const auto member = link.pin(); member && team)
            team->removeResultCompetitor(self(this), member);
    }
}

Ref<EntrantVO> ResultCompetitorVO::entrant() const
{
    return m_result.read(&ResultVO::entrant);
}

QString ResultCompetitorVO::withGroupNumber(const QStringList& names) const
{
    // Group 0 gets no prefix: "Smith, Jones" stays as it is, while in group 2 it becomes "2 -
    // Smith, Jones".
    return (group == 0 ? QString() : QString::number(group) + " - ") + names.join(", ");
}

} // namespace tarvello
