/*
 * Checks how stored texts turn into enum values: the names that the values give themselves must
 * read back unchanged, and other texts must land on a fixed fallback. The helper covers the first
 * half for whole lists, and single examples cover the second.
 */
#include "meetmodel/model/to/MeetEventTO.h"
#include "meetmodel/model/to/MeetTO.h"
#include "meetmodel/model/to/RaceTO.h"
#include "meetmodel/model/to/RoundTO.h"
#include "support/Testing.h"

namespace tarvello {
namespace {

template <class E>
void expectReadsItsOwnNames(const QList<E>& values)
{
    for (const E& value : values)
        EXPECT_EQ(E::getNameEnum(value.name()), value);
}

TEST(Enum, EveryStoredNameReadsBackAsItsValue)
{
    expectReadsItsOwnNames(MeetStatusEnum::list());
    expectReadsItsOwnNames(MeetEventStatusEnum::list());
    expectReadsItsOwnNames(RoundStatusEnum::list());
    expectReadsItsOwnNames(RaceStatusEnum::list());
    expectReadsItsOwnNames(EventTypeEnum::list());
    expectReadsItsOwnNames(EventTypeResultEnum::list());
    expectReadsItsOwnNames(EventFormatEnum::list());
    expectReadsItsOwnNames(GenderEnum::comboListCategory());
    // Both values are called OPEN, but they belong to different enums and must not compare equal.
    EXPECT_FALSE(MeetStatusEnum::OPEN.equals(MeetEventStatusEnum::OPEN));
}

TEST(Enum, OtherTextsFallBackOrGoByTheirFirstLetter)
{
    // A null text gives no value at all, unlike an unknown one, which gives the fallback.
    EXPECT_FALSE(MeetStatusEnum::getNameEnum({}));
    EXPECT_EQ(MeetStatusEnum::getNameEnum("Load"), MeetStatusEnum::OPEN);
    EXPECT_EQ(MeetEventStatusEnum::getNameEnum("Marshalling"), MeetEventStatusEnum::OPEN);
    EXPECT_EQ(RoundStatusEnum::getNameEnum("Marshal"), RoundStatusEnum::OPEN);
    EXPECT_EQ(RaceStatusEnum::getNameEnum("Complete"), RaceStatusEnum::PENDING);
    EXPECT_EQ(EventTypeResultEnum::getNameEnum("points"), EventTypeResultEnum::PLACING);
    EXPECT_EQ(EventFormatEnum::getNameEnum("roundrobin"), EventFormatEnum::ROUNDROBIN);
    // The space makes this text unknown, so it falls back, while "roundrobin" above is recognised.
    EXPECT_EQ(EventFormatEnum::getNameEnum("Round Robin"), EventFormatEnum::HEATTOFINAL);
    // Only the first letter counts here: "team relay" is read as TEAM.
    EXPECT_EQ(EventTypeEnum::getNameEnum("team relay"), EventTypeEnum::TEAM);
    EXPECT_EQ(EventTypeEnum::getNameEnum(""), EventTypeEnum::INDIVIDUAL);
    EXPECT_FALSE(GenderEnum::getNameEnum({}));
    EXPECT_EQ(GenderEnum::getNameEnum("Women"), GenderEnum::FEMALE);
    // Null, empty and "none" are three different cases for a gender: no value, NONE and NGS.
    EXPECT_EQ(GenderEnum::getNameEnum("none"), GenderEnum::NGS);
    EXPECT_EQ(GenderEnum::getNameEnum(""), GenderEnum::NONE);
}

} // namespace
} // namespace tarvello
