/*
 * Maps each kind of transfer record to its wire members, the keys of its fetched rows and, where
 * it has a table, its local columns. Each layout is built once, on the first call of its function,
 * and the same constant object is handed out afterwards. Chained calls such as `storedIn` and
 * `readThrough` set the rules of a single field, while reader functions take care of what does not
 * fit one field, such as members and prices. `toWire` ties them together by finding the layout
 * that describes a given record.
 */
#include "meetmodel/model/dao/Layouts.h"

#include "meetmodel/model/to/AlleyTO.h"
#include "meetmodel/model/to/ClubTO.h"
#include "meetmodel/model/to/CompetitorTO.h"
#include "meetmodel/model/to/EntrantTO.h"
#include "meetmodel/model/to/ListTO.h"
#include "meetmodel/model/to/MeetCompetitorTO.h"
#include "meetmodel/model/to/MeetEventTO.h"
#include "meetmodel/model/to/MeetTO.h"
#include "meetmodel/model/to/RaceTO.h"
#include "meetmodel/model/to/ResultTO.h"
#include "meetmodel/model/to/RoundTO.h"
#include "platform/base/Error.h"

namespace tarvello::Layouts {
namespace {

using Fields = QList<Field>;

/// Null, "" or the number 0. The text "0" is a value.
bool isBlank(const AmfValue& value)
{
    return value.isNull() || value == AmfValue("") || value == AmfValue(0);
}

// A 0 already in the row passes through unchanged, so the result is never null or "".
AmfValue zeroIfMissing(const AmfValue& value)
{
    return value.isNull() || value == AmfValue("") ? AmfValue(0) : value;
}

// Only null becomes 1. A stored 0 stays 0, which is where this differs from `oneIfBlank`.
AmfValue oneIfMissing(const AmfValue& value)
{
    return value.isNull() ? AmfValue(1) : value;
}

// A 0 in the row also gives 1, so this suits only values for which 0 has no meaning of its own.
AmfValue oneIfBlank(const AmfValue& value)
{
    return isBlank(value) ? AmfValue(1) : value;
}

AmfValue noneIfBlank(const AmfValue& value)
{
    return isBlank(value) ? AmfValue() : value;
}

// So -1 reads as null, while 0 is kept as a real value.
AmfValue noneIfNegative(const AmfValue& value)
{
    return value.toNumber() < 0 ? AmfValue() : value;
}

// A fetched record always has a `lastUpdated`, or its next save would create it again.
Fields baseFields(const char* uidKey)
{
    // The uid key is the one part that differs between the records using this. The uid must stay
    // first, because `price()` and `resultMember()` drop it by position to put their own in its
    // place.
    return {
        field("uid", uidKey, &BaseTO::uid),
        field("version", "VERSION", &BaseTO::version).remoteOnly(),
        field("isDeleted", "DELETED", &BaseTO::isDeleted),
        field("lastUpdated", "LAST_UPDATED", &BaseTO::lastUpdated).readThrough(zeroIfMissing),
        field("syncDate", "SYNC_DATE", &BaseTO::syncDate).computed(),
    };
}

// The same five fields with key and column cleared, so they keep a wire name but are tied to no
// row key or local column. The uid key passed in does not matter, as it is cleared with the rest.
Fields sentBaseFields()
{
    Fields fields = baseFields("");
    for (Field& field : fields)
        field.key = field.column = QString();
    return fields;
}

const RecordLayout& base()
{
    // The fallback of `toWire` and the starting point of `ownMembers`. It names no table.
    static const auto layout = RecordLayout::of<BaseTO>({}, sentBaseFields());
    return layout;
}

const RecordLayout& rootList()
{
    // All of these fields are sent ones, so the layout describes what goes out and nothing that is
    // read from a row.
    static const Fields own{
        sentField("accountUID", &ListTO::accountUID),
        sentField("alleyTypesSyncDate", &ListTO::alleyTypesSyncDate),
        sentField("clubsSyncDate", &ListTO::clubsSyncDate),
        sentField("meetsSyncDate", &ListTO::meetsSyncDate),
        sentField("competitorsSyncDate", &ListTO::competitorsSyncDate),
    };
    static const auto layout = RecordLayout::of<ListTO>({}, sentBaseFields() + own);
    return layout;
}

const RecordLayout& price()
{
    static const Fields own{
        sentField("item_uid", &PricingItemTO::item_uid),
        field("name", "name", &PricingItemTO::name),
        field("amount", "amount", &PricingItemTO::amount),
        field("currency", "currency", &PricingItemTO::currency),
        field("effectiveDate", "effectiveDate", &PricingItemTO::effectiveDate),
    };
    // `mid(1)` drops the first of the five sent base fields, the uid, and keeps the other four.
    // The uid put in front has a row key, so a price can read its own; keeping both would give the
    // wire two fields of the same name.
    static const auto layout =
        RecordLayout::of<PricingItemTO>({}, Fields{field("uid", "uid", &BaseTO::uid)} + sentBaseFields().mid(1) + own);
    return layout;
}

void readPrices(BaseTO& to, const Row& row)
{
    // The prices arrive as a list nested in the meet's row, so each element is read as a row in
    // its own right.
    for (const Row& element : row[u"pricelist"].list()) {
        // `fromRow` gives back a general record, so it is cast to a price before its value is
        // copied into the meet.
        const auto item = as<PricingItemTO>(price().fromRow(element, RecordLayout::Remote));
        static_cast<MeetTO&>(to).pricelist.append(*required(item, "A price"));
    }
}

void readAlleyImage(BaseTO& to, const Row& row)
{
    // The `image` field is only a sent one and has no row key, so its value is picked up here.
    static_cast<AlleyTO&>(to).image = row[u"IMAGE"].toText();
}

void readEntrantMember(BaseTO& to, const Row& row)
{
    // Adds at most one member for each row, so a team of three fills its list over three rows. An
    // entrant without members still has a row from the local join, and the check keeps that from
    // adding an empty uid.
    if (const QString member = row[u"MEET_COMPETITOR_UID"].toText(); !member.isEmpty())
        static_cast<EntrantTO&>(to).members.append(member);
}

void readResultMember(BaseTO& to, const Row& row)
{
    ResultCompetitorTO member;
    // The member is read through its own layout, whose keys such as RC_PLACING keep it apart from
    // the result's PLACING in the same row.
    resultMember().read(member, row, RecordLayout::Remote);
    // A row with no member uid adds nothing, so a result without members keeps an empty list.
    if (member.meet_competitor_uid)
        static_cast<ResultTO&>(to).members.append(member);
}

// Members travel as bare uids, the same form in which `readEntrantMember` collects them.
AmfList entrantMembers(const EntrantTO& to)
{
    return AmfList(to.members.begin(), to.members.end());
}

// Unlike an entrant's members, these travel as whole objects, since each has a finish position,
// placing and group of its own.
AmfList resultMembers(const ResultTO& to)
{
    AmfList members;
    for (const ResultCompetitorTO& member : to.members)
        members.emplace_back(resultMember().toWire(member));
    return members;
}

} // namespace

const RecordLayout& alley()
{
    static const Fields own{
        field("accountUID", "ACCOUNT_UID", &AlleyTO::accountUID),
        field("name", "DESCRIPTION", &AlleyTO::name),
        field("position", "POSITION", &AlleyTO::position),
        field("code", "CODE", &AlleyTO::code),
        sentField("image", &AlleyTO::image),
    };
    // No table is named here, unlike for a club or a meet. The reader fills in the image that the
    // field list can only send.
    static const auto layout = RecordLayout::of<AlleyTO>({}, baseFields("ALLEY_TYPE_UID") + own, readAlleyImage);
    return layout;
}

const RecordLayout& club()
{
    // The two read rules of `affiliated` differ on 0: `oneIfBlank` turns it into 1 and
    // `oneIfMissing` keeps it. Both turn null into 1, which covers rows that were stored before
    // the local column was added.
    static const Fields own{
        field("accountUID", "ACCOUNT_UID", &ClubTO::accountUID).remoteOnly(),
        field("clubName", "CLUB_NAME", &ClubTO::clubName),
        field("imageName", "IMAGE_NAME", &ClubTO::imageName),
        field("affiliated", "AFFILIATED", &ClubTO::affiliated).readThrough(oneIfBlank, oneIfMissing),
    };
    static const auto layout = RecordLayout::of<ClubTO>("CLUB", baseFields("CLUB_UID") + own);
    return layout;
}

const RecordLayout& competitor()
{
    static const Fields own{
        field("firstName", "FIRST_NAME", &CompetitorTO::firstName),
        field("lastName", "LAST_NAME", &CompetitorTO::lastName),
        field("gender", "GENDER", &CompetitorTO::gender, GenderEnum::NONE),
        sentField("meetcompetitorsSyncDate", &CompetitorTO::meetcompetitorsSyncDate),
    };
    static const auto layout = RecordLayout::of<CompetitorTO>("COMPETITOR", baseFields("COMPETITOR_UID") + own);
    return layout;
}

// The meet service alone keys its rows in camel case.
const RecordLayout& meet()
{
    // The row keys match the member names here, so a stored field has to give its column through
    // `storedIn`. The base fields are spelled out because `baseFields` would key all but the uid
    // in upper case. `lastUpdated` is stored through `STORE_TIME`, which multiplies whole seconds
    // by 1000: second 1700000000 becomes 1700000000000.
    static const Fields fields{
        field("uid", "uid", &BaseTO::uid).storedIn("MEET_UID"),
        field("version", "version", &BaseTO::version).remoteOnly(),
        field("isDeleted", "deleted", &BaseTO::isDeleted).storedIn("DELETED"),
        field("lastUpdated", "lastUpdated", &BaseTO::lastUpdated)
            .readThrough(zeroIfMissing)
            .storedIn("LAST_UPDATED")
            .storedAs(STORE_TIME),
        field("syncDate", "syncDate", &BaseTO::syncDate).storedIn("SYNC_DATE").computed(),
        field("accountUID", "accountUID", &MeetTO::accountUID).remoteOnly(),
        field("meetName", "meetName", &MeetTO::meetName).storedIn("MEET_NAME"),
        field("meetDate", "meetDate", &MeetTO::meetDate).storedIn("MEET_DATE"),
        field("closeDate", "closeDate", &MeetTO::closeDate).readThrough(noneIfBlank).storedIn("CLOSE_DATE"),
        field("publicInd", "publicInd", &MeetTO::publicInd).remoteOnly(),
        field("status", "status", &MeetTO::status, MeetStatusEnum::OPEN).storedIn("STATUS"),
        sentField<MeetTO>("pricelist", [](const MeetTO&) { return AmfList(); }),
        sentField("meeteventsSyncDate", &MeetTO::meeteventsSyncDate),
        sentField("meetcompetitorsSyncDate", &MeetTO::meetcompetitorsSyncDate),
    };
    // `readPrices` fills the price list of a fetched meet. On the way out the `pricelist` field
    // sends an empty list whatever the meet holds, so saving a meet does not carry its prices
    // along.
    static const auto layout = RecordLayout::of<MeetTO>("MEET", fields, readPrices);
    return layout;
}

const RecordLayout& meetCompetitor()
{
    using TO = MeetCompetitorTO;
    // The race number is the one field here whose names differ: RACE_NUMBER in a fetched row,
    // BIB_NUMBER in the local table. `amount` and `currency` are remote only, so they are lost to
    // a record read back from the local database, and `qty` is sent but tied to no row key.
    static const Fields own{
        field("meet_uid", "MEET_UID", &TO::meet_uid),
        field("competitor_uid", "COMPETITOR_UID", &TO::competitor_uid),
        field("club_uid", "CLUB_UID", &TO::club_uid),
        field("category", "CATEGORY", &TO::category),
        field("raceNumber", "RACE_NUMBER", &TO::raceNumber).storedIn("BIB_NUMBER"),
        field("chipID", "CHIP_ID", &TO::chipID),
        field("checkedIn", "CHECKED_IN", &TO::checkedIn),
        field("feeWaived", "FEE_WAIVED", &TO::feeWaived),
        field("receipt", "RECEIPT", &TO::receipt),
        field("amount", "AMOUNT", &TO::amount).remoteOnly(),
        field("currency", "CURRENCY", &TO::currency).remoteOnly(),
        sentField("qty", &TO::qty),
    };
    static const auto layout = RecordLayout::of<TO>("MEETCOMPETITOR", baseFields("MEET_COMPETITOR_UID") + own);
    return layout;
}

const RecordLayout& meetEvent()
{
    using TO = MeetEventTO;
    // `alleyType_uid` has no local column, so an event read from the local database comes without
    // it. The four sync dates at the end are sent with the event but are tied to no row key or
    // column.
    static const Fields own{
        field("meet_uid", "MEET_UID", &TO::meet_uid),
        field("alleyType_uid", "ALLEY_TYPE_UID", &TO::alleyType_uid).remoteOnly(),
        field("eventName", "EVENT_NAME", &TO::eventName),
        field("eventNumber", "EVENT_NUMBER", &TO::eventNumber),
        field("category", "CATEGORY", &TO::category),
        field("preferredStarters", "PREFERRED_STARTERS", &TO::preferredStarters),
        field("maxStarters", "MAX_STARTERS", &TO::maxStarters),
        field("teamSize", "TEAM_SIZE", &TO::teamSize),
        field("status", "STATUS", &TO::status, MeetEventStatusEnum::OPEN),
        field("gender", "GENDER", &TO::gender, GenderEnum::NONE),
        field("type", "TYPE", &TO::type, EventTypeEnum::NONE),
        field("typeResult", "TYPE_RESULT", &TO::typeResult, EventTypeResultEnum::NONE),
        field("format", "FORMAT", &TO::format, EventFormatEnum::NONE),
        field("harshCuts", "HARSH_CUTS", &TO::harshCuts),
        field("toAdvance", "TO_ADVANCE", &TO::toAdvance),
        field("numberOfRounds", "NUMBER_OF_ROUNDS", &TO::numberOfRounds),
        field("preDrawAllowed", "PRE_DRAW_ALLOWED", &TO::preDrawAllowed),
        sentField("entrantsSyncDate", &TO::entrantsSyncDate),
        sentField("roundsSyncDate", &TO::roundsSyncDate),
        sentField("resultsSyncDate", &TO::resultsSyncDate),
        sentField("racesSyncDate", &TO::racesSyncDate),
    };
    static const auto layout = RecordLayout::of<TO>("MEETEVENT", baseFields("MEET_EVENT_UID") + own);
    return layout;
}

const RecordLayout& entrant()
{
    // The member list has no column in the entrant's table. `entrantMembers` builds it for the
    // wire and `readEntrantMember` rebuilds it from the rows, so a change to the form of one needs
    // the same change in the other.
    static const Fields own{
        field("meetEvent_uid", "MEET_EVENT_UID", &EntrantTO::meetEvent_uid),
        field("club_uid", "CLUB_UID", &EntrantTO::club_uid).neverNull(),
        field("teamName", "TEAM_NAME", &EntrantTO::teamName),
        field("ranking", "RANKING", &EntrantTO::ranking),
        field("score", "SCORE", &EntrantTO::score),
        field("draw", "DRAW", &EntrantTO::draw),
        field("checkedIn", "CHECKED_IN", &EntrantTO::checkedIn),
        sentField<EntrantTO>("members", entrantMembers),
    };
    static const auto layout =
        RecordLayout::of<EntrantTO>("ENTRANT", baseFields("ENTRANT_UID") + own, readEntrantMember);
    return layout;
}

const RecordLayout& round()
{
    // Some members and keys differ in name: `roundSeqNum` goes with ROUND_SEQ and
    // `targetRaceCount` with RACE_COUNT, so a key cannot be worked out from its member.
    static const Fields own{
        field("meetEvent_uid", "MEET_EVENT_UID", &RoundTO::meetEvent_uid),
        field("status", "STATUS", &RoundTO::status, RoundStatusEnum::OPEN),
        field("roundSeqNum", "ROUND_SEQ", &RoundTO::roundSeqNum),
        field("roundName", "ROUND_NAME", &RoundTO::roundName),
        field("totalEntrants", "TOTAL_ENTRANTS", &RoundTO::totalEntrants),
        field("qualifyingEntrants", "QUALIFYING_ENTRANTS", &RoundTO::qualifyingEntrants),
        field("targetRaceCount", "RACE_COUNT", &RoundTO::targetRaceCount),
        field("roundType", "ROUND_TYPE", &RoundTO::roundType),
        sentField("racesSyncDate", &RoundTO::racesSyncDate),
        sentField("resultsSyncDate", &RoundTO::resultsSyncDate),
    };
    static const auto layout = RecordLayout::of<RoundTO>("ROUND", baseFields("ROUND_UID") + own);
    return layout;
}

const RecordLayout& race()
{
    // A missing or zero START_POS reads as 1, which also covers local rows stored before that
    // column was added. Both times turn a negative number into null, so a race with -1 as its
    // start time reads as one without a start time.
    static const Fields own{
        field("round_uid", "ROUND_UID", &RaceTO::round_uid),
        field("raceSeq", "RACE_SEQ", &RaceTO::raceSeq),
        field("raceName", "RACE_NAME", &RaceTO::raceName),
        field("qualifyCount", "QUALIFY_COUNT", &RaceTO::qualifyCount),
        field("startPos", "START_POS", &RaceTO::startPos).readThrough(oneIfBlank),
        field("status", "STATUS", &RaceTO::status, RaceStatusEnum::PENDING),
        field("completed", "COMPLETED", &RaceTO::completed),
        field("startTime", "START_TIME", &RaceTO::startTime).readThrough(noneIfNegative),
        field("completedTime", "COMPLETED_TIME", &RaceTO::completedTime).readThrough(noneIfNegative),
    };
    static const auto layout = RecordLayout::of<RaceTO>("RACE", baseFields("RACE_UID") + own);
    return layout;
}

const RecordLayout& result()
{
    // `finishPosition`, `deadHeat` and `placing` belong to the result as a whole; each member has
    // its own set under keys with a prefix. `teamPoints` reads null as 0, so local rows older than
    // its column still give a number.
    static const Fields own{
        field("entrant_uid", "ENTRANT_UID", &ResultTO::entrant_uid),
        field("round_uid", "ROUND_UID", &ResultTO::round_uid),
        field("race_uid", "RACE_UID", &ResultTO::race_uid),
        field("startPosition", "START_POSITION", &ResultTO::startPosition),
        field("finishPosition", "FINISH_POSITION", &ResultTO::finishPosition),
        field("ranking", "RANKING", &ResultTO::ranking),
        field("draw", "DRAW", &ResultTO::draw),
        field("teamPoints", "TEAM_POINTS", &ResultTO::teamPoints).readThrough(zeroIfMissing),
        field("deadHeat", "DEAD_HEAT", &ResultTO::deadHeat),
        field("placing", "PLACING", &ResultTO::placing),
        field("checkedIn", "CHECKED_IN", &ResultTO::checkedIn),
        sentField<ResultTO>("members", resultMembers),
    };
    static const auto layout = RecordLayout::of<ResultTO>("RESULT", baseFields("RESULT_UID") + own, readResultMember);
    return layout;
}

// A member has no uid of its own. Its values come in its result's rows, so most of its keys carry a prefix.
const RecordLayout& resultMember()
{
    using TO = ResultCompetitorTO;
    // The table of members has no result columns to clash with, so `storedIn` drops the prefix
    // again: RC_PLACING in a fetched row is PLACING in the table. The uid is sent as null whatever
    // the record holds.
    static const Fields own{
        field("result_uid", "RESULT_UID", &TO::result_uid),
        field("meet_competitor_uid", "MEET_COMPETITOR_UID", &TO::meet_competitor_uid),
        field("finishPosition", "RC_FINISH_POSITION", &TO::finishPosition).storedIn("FINISH_POSITION"),
        field("deadHeat", "RC_DEAD_HEAT", &TO::deadHeat).storedIn("DEAD_HEAT"),
        field("placing", "RC_PLACING", &TO::placing).storedIn("PLACING"),
        field("group", "GROUP_IND", &TO::group),
        sentField<TO>("uid", [](const TO&) { return nullptr; }),
    };
    // `mid(1)` leaves out the base uid, because the list above already sends one.
    static const auto layout = RecordLayout::of<TO>("RESULTCOMPETITOR", own + sentBaseFields().mid(1));
    return layout;
}

AmfObject toWire(const BaseTO& to)
{
    // The list holds functions, not layouts, so a layout is built only when the search reaches it.
    // The first one that describes the record is used, and a new kind of record must be added here
    // to travel with its own members.
    for (const auto layout : {result, entrant, meetCompetitor, competitor, race, round, meetEvent, meet, club, alley,
                              resultMember, price, rootList}) {
        if (layout().describes(to))
            return layout().toWire(to);
    }
    return base().toWire(to);
}

AmfObject ownMembers(const BaseVO& record)
{
    const QString account = record.accountUID();
    // Starts from the base members of the transfer record and then sets three that are taken from
    // the record itself. An empty account is sent as null, not as empty text.
    return base()
        .toWire(*record.getTO())
        .set("itemChanged", record.itemChanged)
        .set("updateRequired", record.updateRequired)
        .set("accountUID", account.isEmpty() ? AmfValue() : AmfValue(account));
}

} // namespace tarvello::Layouts
