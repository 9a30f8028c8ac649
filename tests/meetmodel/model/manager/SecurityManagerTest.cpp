/*
 * Checks which profiles the security manager grants for a record, and which login details survive
 * a reset. Access depends on the account and the meet that a record belongs to, with "*" as the
 * entry for any. The manager is a single shared instance, so what one test sets is still there
 * until something replaces or resets it.
 */
#include "meetmodel/model/manager/SecurityManager.h"

#include "support/MeetBuilder.h"

namespace tarvello {
namespace {

// The account is chosen first and the meet within it, and a wildcard is used only if there is no
// exact entry. The first meet has its own entry under "A", so it gets neither Administrator nor
// Marshal. The other meet of "A" takes that account's "*", and "B" has no entry and takes the "*"
// account.
TEST(SecurityManager, FallsBackToAnyOnlyWithinTheEntryChosenAbove)
{
    MeetBuilder shared;
    shared.meet->setAccountUID("A");
    const auto other = MeetVO::create(shared.root);
    other->setAccountUID("A");
    const auto foreign = MeetVO::create(shared.root);
    foreign->setAccountUID("B");

    AccessList acl;
    acl.grant("A", shared.meet->uid(), "Referee");
    acl.grant("A", shared.meet->uid(), "Starter");
    acl.grant("A", "*", "Administrator");
    acl.grant("*", "*", "Marshal");
    auto& security = SecurityManager::getInstance();
    security.setAcl(acl);

    const auto profilesFor = [&](const Ref<BaseVO>& record) {
        // The lower-case "referee" is asked for as well and must be refused each time, as profile
        // names are matched by case.
        QStringList held{"Administrator", "Marshal", "Referee", "Starter", "referee"};
        held.removeIf([&](const QString& profile) { return !security.authorised(profile, record); });
        return held.join(' ');
    };
    EXPECT_EQ(profilesFor(shared.meet), "Referee Starter");
    EXPECT_EQ(profilesFor(shared.entry("Smith")), "Referee Starter");
    EXPECT_EQ(profilesFor(other), "Administrator");
    EXPECT_EQ(profilesFor(AccountVO::create("A")), "Administrator");
    EXPECT_EQ(profilesFor(foreign), "Marshal");
    EXPECT_EQ(profilesFor(shared.club("Bayside")), "Marshal");
    EXPECT_EQ(profilesFor(nullptr), "Marshal");
    // An entry without a meet gets nothing, not even the wildcard that a null record gets.
    EXPECT_EQ(profilesFor(MeetCompetitorVO::create()), "");
}

TEST(SecurityManager, AllowsLocalRecordsAndNothingElseWithoutALogin)
{
    const auto& security = SecurityManager::getInstance();
    for (const QString name : {"Local", "LocalSyncDB", "Shared"}) {
        NamedSource source(name);
        MeetBuilder built(TarvelloListVO::create(source));
        const auto entry = built.entry("Smith", "Ann", built.club("Bayside"));
        for (const auto& record : QList<Ref<BaseVO>>{built.meet, entry, entry->club, entry->competitor()})
            EXPECT_EQ(security.authorised("Administrator", record), name != "Shared") << qPrintable(record->uid());
    }
    EXPECT_FALSE(security.authorised("Administrator"));
}

TEST(SecurityManager, KeepsTheLoginUntilItIsGivenNoName)
{
    auto& security = SecurityManager::getInstance();
    // A reset makes the manager forget what it holds in memory, so the values read next are the
    // ones it had kept.
    const auto atNextStart = [&] {
        security.reset();
        return QStringList{security.userName().value_or("none"), security.password(), security.profileId()};
    };
    security.setUserName("zoë");
    security.setPassword("pässword");
    security.setProfileId("P1");
    // A missing password leaves the kept one alone.
    security.setPassword(std::nullopt);
    EXPECT_THAT(atNextStart(), ElementsAre("zoë", "pässword", "P1"));

    // Changes one value directly after a reset, before the others have been read, and they must
    // not be lost.
    security.reset();
    security.setProfileId("");
    EXPECT_THAT(atNextStart(), ElementsAre("zoë", "pässword", ""));

    security.setProfileId("P2");
    // An empty name clears the password and the profile along with it, at once and for the next
    // start.
    security.setUserName("");
    EXPECT_EQ(security.profileId(), "");
    EXPECT_THAT(atNextStart(), ElementsAre("none", "", ""));
}

} // namespace
} // namespace tarvello
