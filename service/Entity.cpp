#include "service/Entity.h"

#include "service/Refusal.h"

#include <algorithm>

namespace tarvello {

AmfValue Field::read(const AmfValue& sent) const
{
    const AmfValue& value = type == Choice && sent.isObject() ? sent["name"] : sent;
    if (value.isNull())
        return {};

    switch (type) {
    case Flag:
        if (value.type() == AmfValue::Boolean || value.isNumber() || value.isText())
            return int(value.toFlag());
        break;
    case Integer:
    case Time:
    case Real:
        // Not-a-number is how a client leaves a number unset.
        if (value.isNumber() || value.toOptionalNumber())
            return type == Real ? AmfValue(value.toOptionalNumber()) : AmfValue(value.toOptionalInteger());
        break;
    default:
        if (value.isText())
            return target && value.toText().isEmpty() ? AmfValue() : value;
    }
    throw Refusal(Refusal::BAD_CALL, u"The value of %1 is of the wrong kind."_s.arg(name));
}

size_t Entity::indexOf(QAnyStringView name) const
{
    const auto isIt = [name](const Field& field) { return QAnyStringView::equal(field.name, name); };
    return size_t(std::ranges::find_if(fields, isIt) - fields.begin());
}

namespace Entities {

using enum Field::Type;

const Entity ALLEY_TYPE{
    .table = "alley_type",
    .noun = "alley type",
    .uidKey = "ALLEY_TYPE_UID",
    .syncMember = "alleyTypesSyncDate",
    .fields = {{"name", "DESCRIPTION"}},
    .memberFields = {{"position", "POSITION", Integer},
                     {"code", "CODE"},
                     {"image", "IMAGE"},
                     {"isDeleted", "DELETED", Flag}},
};

const Entity CLUB{
    .table = "club",
    .noun = "club",
    .uidKey = "CLUB_UID",
    .syncMember = "clubsSyncDate",
    .fields = {{"clubName", "CLUB_NAME"}, {"imageName", "IMAGE_NAME"}, {"affiliated", "AFFILIATED", Flag}},
};

const Entity COMPETITOR{
    .table = "competitor",
    .noun = "competitor",
    .uidKey = "COMPETITOR_UID",
    .syncMember = "competitorsSyncDate",
    .fields = {{"firstName", "FIRST_NAME"}, {"lastName", "LAST_NAME"}, {"gender", "GENDER", Choice}},
};

const Entity MEET{
    .table = "meet",
    .noun = "meet",
    .uidKey = "uid",
    .fields = {{"meetName", "meetName"},
               {"meetDate", "meetDate", Time},
               {"closeDate", "closeDate", Time},
               {"publicInd", "publicInd", Flag},
               {"status", "status", Choice}},
};

const Entity PRICE{
    .table = "price",
    .noun = "price",
    .uidKey = "uid",
    .fields = {{"item_uid", "item_uid", Owner, &MEET},
               {"name", "name"},
               {"amount", "amount", Real},
               {"currency", "currency"},
               {"effectiveDate", "effectiveDate", Time}},
};

const Entity ENTRY{
    .table = "meet_competitor",
    .noun = "meet competitor",
    .uidKey = "MEET_COMPETITOR_UID",
    .syncMember = "meetcompetitorsSyncDate",
    .fields = {{"meet_uid", "MEET_UID", Owner, &MEET},
               {"competitor_uid", "COMPETITOR_UID", Owner, &COMPETITOR},
               {"club_uid", "CLUB_UID", Reference, &CLUB},
               {"category", "CATEGORY"},
               {"raceNumber", "RACE_NUMBER", Integer},
               {"chipID", "CHIP_ID", PrivateText},
               {"checkedIn", "CHECKED_IN", Flag},
               {"feeWaived", "FEE_WAIVED", Flag},
               {"receipt", "RECEIPT", PrivateText},
               {"amount", "AMOUNT", Real},
               {"currency", "CURRENCY"}},
};

const Entity EVENT{
    .table = "meet_event",
    .noun = "event",
    .uidKey = "MEET_EVENT_UID",
    .syncMember = "meeteventsSyncDate",
    .fields = {{"meet_uid", "MEET_UID", Owner, &MEET},
               {"alleyType_uid", "ALLEY_TYPE_UID", Reference, &ALLEY_TYPE},
               {"eventName", "EVENT_NAME"},
               {"eventNumber", "EVENT_NUMBER", Integer},
               {"category", "CATEGORY"},
               {"preferredStarters", "PREFERRED_STARTERS", Integer},
               {"maxStarters", "MAX_STARTERS", Integer},
               {"teamSize", "TEAM_SIZE", Integer},
               {"status", "STATUS", Choice},
               {"gender", "GENDER", Choice},
               {"type", "TYPE", Choice},
               {"typeResult", "TYPE_RESULT", Choice},
               {"format", "FORMAT", Choice},
               {"harshCuts", "HARSH_CUTS", Flag},
               {"toAdvance", "TO_ADVANCE", Integer},
               {"numberOfRounds", "NUMBER_OF_ROUNDS", Integer},
               {"preDrawAllowed", "PRE_DRAW_ALLOWED", Flag}},
};

const Entity ENTRANT{
    .table = "entrant",
    .noun = "entrant",
    .uidKey = "ENTRANT_UID",
    .syncMember = "entrantsSyncDate",
    .fields = {{"meetEvent_uid", "MEET_EVENT_UID", Owner, &EVENT},
               {"club_uid", "CLUB_UID", Reference, &CLUB},
               {"teamName", "TEAM_NAME"},
               {"ranking", "RANKING", Integer},
               {"score", "SCORE", Integer},
               {"draw", "DRAW", Integer},
               {"checkedIn", "CHECKED_IN", Flag}},
    .memberFields = {{"meet_competitor_uid", "MEET_COMPETITOR_UID", Owner, &ENTRY}},
};

const Entity ROUND{
    .table = "round",
    .noun = "round",
    .uidKey = "ROUND_UID",
    .syncMember = "roundsSyncDate",
    .fields = {{"meetEvent_uid", "MEET_EVENT_UID", Owner, &EVENT},
               {"status", "STATUS", Choice},
               {"roundSeqNum", "ROUND_SEQ", Integer},
               {"roundName", "ROUND_NAME"},
               {"totalEntrants", "TOTAL_ENTRANTS", Integer},
               {"qualifyingEntrants", "QUALIFYING_ENTRANTS", Integer},
               {"targetRaceCount", "RACE_COUNT", Integer},
               {"roundType", "ROUND_TYPE"}},
};

const Entity RACE{
    .table = "race",
    .noun = "race",
    .uidKey = "RACE_UID",
    .syncMember = "racesSyncDate",
    .fields = {{"round_uid", "ROUND_UID", Owner, &ROUND},
               {"raceSeq", "RACE_SEQ", Integer},
               {"raceName", "RACE_NAME"},
               {"qualifyCount", "QUALIFY_COUNT", Integer},
               {"startPos", "START_POS", Integer},
               {"status", "STATUS", Choice},
               {"completed", "COMPLETED", Flag},
               {"startTime", "START_TIME", Time},
               {"completedTime", "COMPLETED_TIME", Time}},
};

const Entity RESULT{
    .table = "result",
    .noun = "starter",
    .uidKey = "RESULT_UID",
    .syncMember = "resultsSyncDate",
    .fields = {{"round_uid", "ROUND_UID", Owner, &ROUND},
               {"entrant_uid", "ENTRANT_UID", Owner, &ENTRANT},
               {"race_uid", "RACE_UID", Reference, &RACE},
               {"startPosition", "START_POSITION", Integer},
               {"finishPosition", "FINISH_POSITION", Integer},
               {"ranking", "RANKING", Integer},
               {"draw", "DRAW", Real},
               {"teamPoints", "TEAM_POINTS", Real},
               {"deadHeat", "DEAD_HEAT", Flag},
               {"placing", "PLACING", Integer},
               {"checkedIn", "CHECKED_IN", Flag}},
    .memberFields = {{"meet_competitor_uid", "MEET_COMPETITOR_UID", Reference, &ENTRY},
                     {"finishPosition", "RC_FINISH_POSITION", Integer},
                     {"deadHeat", "RC_DEAD_HEAT", Flag},
                     {"placing", "RC_PLACING", Integer},
                     {"group", "GROUP_IND", Integer}},
};

std::span<const Entity* const> all()
{
    static constexpr const Entity* ALL[] = {&ALLEY_TYPE, &CLUB,    &COMPETITOR, &MEET, &PRICE, &ENTRY,
                                            &EVENT,      &ENTRANT, &ROUND,      &RACE, &RESULT};
    return ALL;
}

std::vector<Link> linksTo(const Entity& target)
{
    std::vector<Link> links;
    for (const Entity* entity : all()) {
        for (const Field& field : entity->fields) {
            if (field.target == &target)
                links.push_back({*entity, field});
        }
    }
    return links;
}

} // namespace Entities
} // namespace tarvello
