/*
 * Describes the stored kinds of record as constant tables and turns the values that a client sends
 * into the form these tables ask for. Field::read checks one value against its field's type and
 * length, and throws a Refusal when it does not fit. The entities name one another through the
 * target pointers of their fields, from a meet down to the starters of a race. linksTo follows
 * those pointers backwards over the list in all(), so a kind of record takes part only when it
 * stands in that list. Entities are told apart by address, and a copy of one would match no link.
 */
#include "service/Entity.h"

#include "service/Refusal.h"

#include <algorithm>

namespace tarvello {

// Answers the checked value, or a null value when nothing is set. It looks at the value alone:
// whether a link leads to an existing record is not tested here.
AmfValue Field::read(const AmfValue& sent) const
{
    // A choice may come as an object, whose "name" is then the value, or as the bare text. Either
    // way it ends in the text branch below, with the same length limit.
    const AmfValue& value = type == Choice && sent.isObject() ? sent["name"] : sent;
    // Null passes for every type, since it is tested before the type is.
    if (value.isNull())
        return {};

    switch (type) {
    case Flag:
        // A flag is answered as an integer, so true becomes 1.
        if (value.type() == AmfValue::Boolean || value.isNumber() || value.isText())
            return int(value.toFlag());
        break;
    // The two halves of the test admit different values: isNumber lets in a not-a-number, whose
    // optional is empty and so gives null, and the optional lets in another kind of value that
    // converts to a number. Only Real keeps a fraction; Time goes the way of Integer.
    case Integer:
    case Time:
    case Real:
        // Not-a-number is how a client leaves a number unset.
        if (value.isNumber() || value.toOptionalNumber())
            return type == Real ? AmfValue(value.toOptionalNumber()) : AmfValue(value.toOptionalInteger());
        break;
    default:
        // Text that is too long is refused, not cut. A text of exactly maxLength passes. Links and
        // choices come through here too.
        if (value.isText() && value.toText().size() > maxLength)
            throw Refusal(Refusal::BAD_CALL, u"The %1 may have at most %2 characters."_s.arg(name).arg(maxLength));
        // For a field with a target, empty text means no link and becomes null; in a plain text
        // field it stays an empty text.
        if (value.isText())
            return target && value.toText().isEmpty() ? AmfValue() : value;
    }
    // Reached from the breaks above, and from the default branch when the value is not text, such
    // as a number sent for a name.
    throw Refusal(Refusal::BAD_CALL, u"The value of %1 is of the wrong kind."_s.arg(name));
}

// Searches the entity's own fields, not its memberFields, and minds upper and lower case. An
// unknown name gives fields.size(), so compare before using it as an index: in MEET "publicInd"
// gives 3, and an unknown name gives 5.
size_t Entity::indexOf(QAnyStringView name) const
{
    const auto isIt = [name](const Field& field) { return QAnyStringView::equal(field.name, name); };
    return size_t(std::ranges::find_if(fields, isIt) - fields.begin());
}

namespace Entities {

using enum Field::Type;

const Entity ALLEY_TYPE{
    .table = u"alley_type"_s,
    .noun = u"alley type"_s,
    .uidKey = u"ALLEY_TYPE_UID"_s,
    .syncMember = u"alleyTypesSyncDate"_s,
    .fields = {{u"name"_s, u"DESCRIPTION"_s}},
    .memberFields = {{u"position"_s, u"POSITION"_s, Integer},
                     {u"code"_s, u"CODE"_s},
                     {u"image"_s, u"IMAGE"_s},
                     {u"isDeleted"_s, u"DELETED"_s, Flag}},
};

const Entity CLUB{
    .table = u"club"_s,
    .noun = u"club"_s,
    .uidKey = u"CLUB_UID"_s,
    .syncMember = u"clubsSyncDate"_s,
    .fields = {{u"clubName"_s, u"CLUB_NAME"_s},
               {u"imageName"_s, u"IMAGE_NAME"_s},
               {u"affiliated"_s, u"AFFILIATED"_s, Flag}},
};

const Entity COMPETITOR{
    .table = u"competitor"_s,
    .noun = u"competitor"_s,
    .uidKey = u"COMPETITOR_UID"_s,
    .syncMember = u"competitorsSyncDate"_s,
    .fields = {{u"firstName"_s, u"FIRST_NAME"_s}, {u"lastName"_s, u"LAST_NAME"_s}, {u"gender"_s, u"GENDER"_s, Choice}},
};

const Entity MEET{
    .table = u"meet"_s,
    .noun = u"meet"_s,
    .uidKey = u"uid"_s,
    .fields = {{u"meetName"_s, u"meetName"_s},
               {u"meetDate"_s, u"meetDate"_s, Time},
               {u"closeDate"_s, u"closeDate"_s, Time},
               {u"publicInd"_s, u"publicInd"_s, Flag},
               {u"status"_s, u"status"_s, Choice}},
};

const Entity PRICE{
    .table = u"price"_s,
    .noun = u"price"_s,
    .uidKey = u"uid"_s,
    .fields = {{u"item_uid"_s, u"item_uid"_s, Owner, &MEET},
               {u"name"_s, u"name"_s},
               {u"amount"_s, u"amount"_s, Real},
               {u"currency"_s, u"currency"_s},
               {u"effectiveDate"_s, u"effectiveDate"_s, Time}},
};

// An entry joins a competitor to a meet, with both as owners, while the club is only a reference.
// The nullptr in the receipt stands for "no target" and is there to reach the length that follows
// it.
const Entity ENTRY{
    .table = u"meet_competitor"_s,
    .noun = u"meet competitor"_s,
    .uidKey = u"MEET_COMPETITOR_UID"_s,
    .syncMember = u"meetcompetitorsSyncDate"_s,
    .fields = {{u"meet_uid"_s, u"MEET_UID"_s, Owner, &MEET},
               {u"competitor_uid"_s, u"COMPETITOR_UID"_s, Owner, &COMPETITOR},
               {u"club_uid"_s, u"CLUB_UID"_s, Reference, &CLUB},
               {u"category"_s, u"CATEGORY"_s},
               {u"raceNumber"_s, u"RACE_NUMBER"_s, Integer},
               {u"chipID"_s, u"CHIP_ID"_s, PrivateText},
               {u"checkedIn"_s, u"CHECKED_IN"_s, Flag},
               {u"feeWaived"_s, u"FEE_WAIVED"_s, Flag},
               {u"receipt"_s, u"RECEIPT"_s, PrivateText, nullptr, Field::LONG_TEXT},
               {u"amount"_s, u"AMOUNT"_s, Real},
               {u"currency"_s, u"CURRENCY"_s}},
};

const Entity EVENT{
    .table = u"meet_event"_s,
    .noun = u"event"_s,
    .uidKey = u"MEET_EVENT_UID"_s,
    .syncMember = u"meeteventsSyncDate"_s,
    .fields = {{u"meet_uid"_s, u"MEET_UID"_s, Owner, &MEET},
               {u"alleyType_uid"_s, u"ALLEY_TYPE_UID"_s, Reference, &ALLEY_TYPE},
               {u"eventName"_s, u"EVENT_NAME"_s},
               {u"eventNumber"_s, u"EVENT_NUMBER"_s, Integer},
               {u"category"_s, u"CATEGORY"_s},
               {u"preferredStarters"_s, u"PREFERRED_STARTERS"_s, Integer},
               {u"maxStarters"_s, u"MAX_STARTERS"_s, Integer},
               {u"teamSize"_s, u"TEAM_SIZE"_s, Integer},
               {u"status"_s, u"STATUS"_s, Choice},
               {u"gender"_s, u"GENDER"_s, Choice},
               {u"type"_s, u"TYPE"_s, Choice},
               {u"typeResult"_s, u"TYPE_RESULT"_s, Choice},
               {u"format"_s, u"FORMAT"_s, Choice},
               {u"harshCuts"_s, u"HARSH_CUTS"_s, Flag},
               {u"toAdvance"_s, u"TO_ADVANCE"_s, Integer},
               {u"numberOfRounds"_s, u"NUMBER_OF_ROUNDS"_s, Integer},
               {u"preDrawAllowed"_s, u"PRE_DRAW_ALLOWED"_s, Flag}},
};

// The members are entries of the meet, linked from memberFields, so linksTo does not find them.
const Entity ENTRANT{
    .table = u"entrant"_s,
    .noun = u"entrant"_s,
    .uidKey = u"ENTRANT_UID"_s,
    .syncMember = u"entrantsSyncDate"_s,
    .fields = {{u"meetEvent_uid"_s, u"MEET_EVENT_UID"_s, Owner, &EVENT},
               {u"club_uid"_s, u"CLUB_UID"_s, Reference, &CLUB},
               {u"teamName"_s, u"TEAM_NAME"_s},
               {u"ranking"_s, u"RANKING"_s, Integer},
               {u"score"_s, u"SCORE"_s, Integer},
               {u"draw"_s, u"DRAW"_s, Integer},
               {u"checkedIn"_s, u"CHECKED_IN"_s, Flag}},
    .memberFields = {{u"meet_competitor_uid"_s, u"MEET_COMPETITOR_UID"_s, Owner, &ENTRY}},
};

const Entity ROUND{
    .table = u"round"_s,
    .noun = u"round"_s,
    .uidKey = u"ROUND_UID"_s,
    .syncMember = u"roundsSyncDate"_s,
    .fields = {{u"meetEvent_uid"_s, u"MEET_EVENT_UID"_s, Owner, &EVENT},
               {u"status"_s, u"STATUS"_s, Choice},
               {u"roundSeqNum"_s, u"ROUND_SEQ"_s, Integer},
               {u"roundName"_s, u"ROUND_NAME"_s},
               {u"totalEntrants"_s, u"TOTAL_ENTRANTS"_s, Integer},
               {u"qualifyingEntrants"_s, u"QUALIFYING_ENTRANTS"_s, Integer},
               {u"targetRaceCount"_s, u"RACE_COUNT"_s, Integer},
               {u"roundType"_s, u"ROUND_TYPE"_s}},
};

const Entity RACE{
    .table = u"race"_s,
    .noun = u"race"_s,
    .uidKey = u"RACE_UID"_s,
    .syncMember = u"racesSyncDate"_s,
    .fields = {{u"round_uid"_s, u"ROUND_UID"_s, Owner, &ROUND},
               {u"raceSeq"_s, u"RACE_SEQ"_s, Integer},
               {u"raceName"_s, u"RACE_NAME"_s},
               {u"qualifyCount"_s, u"QUALIFY_COUNT"_s, Integer},
               {u"startPos"_s, u"START_POS"_s, Integer},
               {u"status"_s, u"STATUS"_s, Choice},
               {u"completed"_s, u"COMPLETED"_s, Flag},
               {u"startTime"_s, u"START_TIME"_s, Time},
               {u"completedTime"_s, u"COMPLETED_TIME"_s, Time}},
};

// This is the "starter" of the messages and of Editor. Its owners are the round and the entrant;
// the race is a mere reference, which lets a starter stay in its round without a race. Some member
// fields repeat a name of the starter's own, such as finishPosition, and are kept apart by their
// RC_ names.
const Entity RESULT{
    .table = u"result"_s,
    .noun = u"starter"_s,
    .uidKey = u"RESULT_UID"_s,
    .syncMember = u"resultsSyncDate"_s,
    .fields = {{u"round_uid"_s, u"ROUND_UID"_s, Owner, &ROUND},
               {u"entrant_uid"_s, u"ENTRANT_UID"_s, Owner, &ENTRANT},
               {u"race_uid"_s, u"RACE_UID"_s, Reference, &RACE},
               {u"startPosition"_s, u"START_POSITION"_s, Integer},
               {u"finishPosition"_s, u"FINISH_POSITION"_s, Integer},
               {u"ranking"_s, u"RANKING"_s, Integer},
               {u"draw"_s, u"DRAW"_s, Real},
               {u"teamPoints"_s, u"TEAM_POINTS"_s, Real},
               {u"deadHeat"_s, u"DEAD_HEAT"_s, Flag},
               {u"placing"_s, u"PLACING"_s, Integer},
               {u"checkedIn"_s, u"CHECKED_IN"_s, Flag}},
    .memberFields = {{u"meet_competitor_uid"_s, u"MEET_COMPETITOR_UID"_s, Reference, &ENTRY},
                     {u"finishPosition"_s, u"RC_FINISH_POSITION"_s, Integer},
                     {u"deadHeat"_s, u"RC_DEAD_HEAT"_s, Flag},
                     {u"placing"_s, u"RC_PLACING"_s, Integer},
                     {u"group"_s, u"GROUP_IND"_s, Integer}},
};

// Every entity comes after those that its fields and member fields point to, as RESULT after
// ROUND, ENTRANT, RACE and ENTRY. Keep that order when adding one.
std::span<const Entity* const> all()
{
    // The array must be static because the span that is answered only points into it.
    static constexpr const Entity* ALL[] = {&ALLEY_TYPE, &CLUB,    &COMPETITOR, &MEET, &PRICE, &ENTRY,
                                            &EVENT,      &ENTRANT, &ROUND,      &RACE, &RESULT};
    return ALL;
}

// Finds the fields through which other records point to the target: for CLUB these are club_uid of
// ENTRY and club_uid of ENTRANT. Links in memberFields are left out, so ENTRY gives an empty list
// although ENTRANT and RESULT name it there.
std::vector<Link> linksTo(const Entity& target)
{
    std::vector<Link> links;
    for (const Entity* entity : all()) {
        for (const Field& field : entity->fields) {
            // Compares addresses, so the target must be one of the constants above.
            if (field.target == &target)
                links.push_back({*entity, field});
        }
    }
    return links;
}

} // namespace Entities
} // namespace tarvello
