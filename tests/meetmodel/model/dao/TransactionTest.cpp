/*
 * Drives transactions on each named source and checks two things: the order in which events reach
 * the log, and which club names the store returns afterwards. A scenario queues work on a
 * transaction, waits for a named event with takeUpTo, and compares what was logged on the way. The
 * log is shared by the store and its transactions and keeps growing until it is taken, so an early
 * take decides what a later expectation sees. Reading the names also empties the log, so event
 * checks come before it.
 */
#include "meetmodel/model/dao/DataSources.h"
#include "support/MeetBuilder.h"
#include "support/StoreRequests.h"
#include "support/TestStore.h"

#include <csignal>

namespace tarvello {
namespace {

using testing::UnorderedElementsAre;

/// A store in which clubs are created by name.
class ClubStore : public TestStore
{
public:
    using TestStore::TestStore;

    AbstractDAO& clubs() const { return dao(TarvelloModelConstants::CLUB_DAO); }

    // Returns as soon as the create is queued. The caller waits on the log if it needs the write
    // to be answered, and without a transaction the write stands alone.
    Ref<ClubVO> create(const QString& name, const Txn& txn = nullptr)
    {
        auto club = ClubVO::create(root());
        club->clubName = name;
        clubs().create(club, txn);
        return club;
    }

    // Takes the log first, so that the "daoget" it waits for belongs to this fetch. The names come
    // from the returned rows and not from the records under the root, which also hold clubs that
    // were never stored.
    QStringList names()
    {
        log.take();
        clubs().selectAll(root());
        log.takeUpTo("daoget");
        QStringList found;
        for (const Row& row : log.lastResult->result.list())
            found.append(row["CLUB_NAME"].toText());
        return found;
    }
};

class Transaction : public testing::TestWithParam<QString>
{
protected:
    ClubStore store{GetParam()};
    // Refers into the store, so it has to be declared after it.
    ModelLog& log = store.log;
};

TEST_P(Transaction, ReportsEachStepLaterAndInOrder)
{
    const Txn txn = store.begin("DrawRound");
    EXPECT_TRUE(txn->name().startsWith("DrawRound"));

    store.create("A", txn);
    store.create("B", txn);
    txn->checkpointTxn();
    // Nothing may be heard inside the calls themselves. The five events arrive only once the log
    // is waited on, with one "transactionready" ahead of each write's answer.
    EXPECT_THAT(log.types, IsEmpty());
    EXPECT_THAT(log.takeUpTo("transactioncheckpoint"),
                ElementsAre("transactionready", "daoupdate", "transactionready", "daoupdate", "transactioncheckpoint"));

    txn->commitTxn();
    EXPECT_FALSE(txn->inTransaction());
    EXPECT_THAT(log.takeUpTo("transactioncommit"), ElementsAre("transactioncommit"));

    // A write on an ended transaction is answered with an error, and reopening the store proves
    // that it left no row.
    store.create("too late", txn);
    EXPECT_THAT(log.takeUpTo("daoerror"), ElementsAre("daoerror"));
    store.reopen();
    EXPECT_THAT(store.names(), UnorderedElementsAre("A", "B"));
}

TEST_P(Transaction, ARollbackLeavesNothingAndRunsNothingMore)
{
    const auto kept = store.create("kept");
    // The first club must be confirmed before the transaction begins; otherwise the rollback could
    // not be told apart from a write that never happened.
    log.takeUpTo("daoupdate");
    const Txn txn = store.begin();
    const auto answered = store.create("answered", txn);
    log.takeUpTo("daoupdate");
    kept->clubName = "renamed";
    store.clubs().update(kept, txn);
    const auto unanswered = store.create("unanswered", txn);
    txn->checkpointTxn();

    txn->rollbackTxn();
    // Uses take and not takeUpTo: the error is already in the log when rollbackTxn returns. Its
    // code and message are both empty, because a rollback that was asked for has no cause to tell.
    EXPECT_THAT(log.take(), ElementsAre("transactionerror"));
    EXPECT_EQ(log.lastError->code + log.lastError->message, "");
    const auto late = store.create("late", txn);
    txn->checkpointTxn();
    txn->commitTxn();
    txn->rollbackTxn();

    EXPECT_THAT(log.takeUpTo("transactionrollback"), ElementsAre("transactionerror", "transactionrollback"));
    EXPECT_THAT(store.names(), ElementsAre("kept"));
    EXPECT_TRUE(kept->lastUpdated);
    // The write of "answered" was confirmed inside the transaction, yet it may carry no update
    // time, since the rollback undid it. It can then be saved again as a new row.
    EXPECT_FALSE(answered->lastUpdated || unanswered->lastUpdated || late->lastUpdated);

    store.save({answered});
    EXPECT_THAT(store.names(), UnorderedElementsAre("kept", "answered"));
}

TEST_P(Transaction, WhicheverRequestFailsNothingIsKeptAndOneErrorIsReported)
{
    StoreRequests requests(*store.source);
    // Refuses the first request, then the second, and so on, until a run ends with no refusal.
    // Runs 1 to 6 each lose one request and run 7 loses none, so a full transaction makes six.
    for (int number = 1;; ++number) {
        SCOPED_TRACE(number);
        requests.refuse(number);
        const Txn txn = store.source->bindTransaction("Test");
        log.listenTo(*txn);
        QList<Ref<ClubVO>> created;

        // The commit does not wait for the last writes, as a careless caller's would not.
        txn->addEventListener("transactionbegin", &log, [&] {
            created.append(store.create("A", txn));
            txn->checkpointTxn();
        });
        txn->addEventListener("transactioncheckpoint", &log, [&] {
            created << store.create("B", txn) << store.create("C", txn);
            txn->commitTxn();
        });
        txn->beginTxn();
        ASSERT_TRUE(waitUntil(
            [&] { return log.types.contains("transactionrollback") || log.types.contains("transactioncommit"); }));
        if (!requests.hasRefused()) {
            EXPECT_EQ(number, 7);
            break;
        }

        EXPECT_EQ(log.types.count("transactionerror"), 1);
        // There may be no "daoerror" at all, because the refused request can be a step of the
        // transaction itself and not a write.
        EXPECT_LE(log.types.count("daoerror"), 1);
        EXPECT_NE(log.lastError->message, "");
        EXPECT_THAT(store.names(), IsEmpty());
        EXPECT_TRUE(std::ranges::none_of(created, [](const auto& club) { return club->lastUpdated.has_value(); }));
    }
    // The refusal of a seventh request is still set after the last run, and the read in names()
    // would be that request.
    requests.refuse(0);
    EXPECT_THAT(store.names(), UnorderedElementsAre("A", "B", "C"));
}

TEST_P(Transaction, AFailedWriteRollsBackBeforeItIsReported)
{
    const Txn txn = store.begin();
    StoreRequests requests(*store.source);
    requests.refuse(1);

    const auto club = store.create("A", txn);

    // The transaction reports its failure before the write does, and the confirmed rollback comes
    // last. The last error is therefore the write's own and names the club.
    EXPECT_THAT(log.takeUpTo("transactionrollback"),
                ElementsAre("transactionerror", "daoerror", "transactionrollback"));
    EXPECT_EQ(log.lastError->item, club);
    EXPECT_NE(log.lastError->code, "");
}

TEST_P(Transaction, ASingleRequestFailsAloneAndSaysWhatItWas)
{
    StoreRequests requests(*store.source);
    // Without a transaction the three creates are independent, so refusing the second leaves its
    // neighbours stored.
    requests.refuse(2);
    store.create("before");
    const auto refused = store.create("refused");
    store.create("after");
    ASSERT_TRUE(waitUntil([&] { return log.types.size() == 3; }));

    EXPECT_THAT(log.take(), ElementsAre("daoupdate", "daoerror", "daoupdate"));
    EXPECT_EQ(log.lastError->request.kind, DAORequest::Write);
    EXPECT_FALSE(refused->lastUpdated);

    requests.refuse(1);
    store.clubs().selectAll(store.root());
    log.takeUpTo("daoerror");
    EXPECT_EQ(log.lastError->request.kind, DAORequest::FetchAll);
    EXPECT_EQ(log.lastError->item, store.root());

    store.save({refused});
    store.reopen();
    EXPECT_THAT(store.names(), UnorderedElementsAre("before", "refused", "after"));
}

TEST_P(Transaction, OtherWorkGoesOnBesideOrAfterAnOpenTransaction)
{
    const Txn first = store.begin();
    store.create("undone", first);
    log.takeUpTo("daoupdate");

    store.create("single");
    const Txn second = store.source->bindTransaction("Second");
    log.listenTo(*second);
    second->beginTxn();
    store.create("second", second);
    second->commitTxn();
    settle();
    // The log stops listening to the first transaction, so that the events counted below come only
    // from the single write and the second transaction. A source may hold those back until the
    // first one ends, hence the wait after the rollback.
    first->removeEventListeners(&log);
    first->rollbackTxn();

    ASSERT_TRUE(
        waitUntil([&] { return log.types.count("daoupdate") == 2 && log.types.contains("transactioncommit"); }));
    EXPECT_THAT(store.names(), UnorderedElementsAre("single", "second"));
}

TEST_P(Transaction, OneThatNobodyEndsLeavesNothing)
{
    {
        const Txn txn = store.begin();
        store.create("abandoned", txn);
        log.takeUpTo("daoupdate");
    }

    EXPECT_THAT(store.names(), IsEmpty());
}

// The child process dies with one transaction confirmed and the next half written, too large to stay in memory.
TEST_P(Transaction, AKillKeepsWhatWasConfirmedAndNothingElse)
{
    const auto commitOneAndBeginAnother = [&] {
        const Txn confirmed = store.begin();
        store.create("confirmed", confirmed);
        confirmed->commitTxn();
        log.takeUpTo("transactioncommit");

        Txn open = store.begin();
        // For a source without a service this writes 400 names of 10,000 characters, four million
        // in all. With a service, three short names are enough.
        for (int club = 0; club < (store.service ? 3 : 400); ++club)
            store.create(QString(store.service ? 10 : 10'000, 'x'), open);
        open->checkpointTxn();
        log.takeUpTo("transactioncheckpoint");
        // Handed back so that the transaction is still open when the process or the service dies;
        // letting go of it here would end it early.
        return open;
    };

    if (store.service) {
        const Txn open = commitOneAndBeginAnother();
        store.service->restart();
        open->commitTxn();
        EXPECT_FALSE(log.takeUpTo("transactionerror").contains("transactioncommit"));
    } else {
        // The parent gives up its own source before the child process opens the same store.
        // SIGKILL cannot be caught, so no destructor gets to tidy up in the child.
        store.source.reset();
        const auto dieMidway = [&] {
            store.reopen();
            const Txn open = commitOneAndBeginAnother();
            std::raise(SIGKILL);
        };
        EXPECT_EXIT(dieMidway(), testing::KilledBySignal(SIGKILL), "");
    }

    store.reopen();
    EXPECT_THAT(store.names(), ElementsAre("confirmed"));
}

// GoogleTest builds the test names from the source names, which therefore may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, Transaction, testing::ValuesIn(allSourceNames()),
                         [](const auto& info) { return info.param.toStdString(); });

TEST(RemoteTransaction, ALostConnectionIsOneErrorAndLeavesNothing)
{
    ClubStore store("Shared");
    const Txn txn = store.begin();
    const auto answered = store.create("answered", txn);
    store.log.takeUpTo("daoupdate");

    store.service->kill();
    store.create("lost", txn);
    store.create("lost too", txn);
    txn->checkpointTxn();

    // Both errors come from the work sent after the service died; the earlier write had been
    // answered, but it is lost with the connection too.
    EXPECT_THAT(store.log.takeUpTo("daoerror"), ElementsAre("transactionerror", "daoerror"));
    EXPECT_EQ(store.log.lastError->message, "Fatal Error - Connection Lost - Retry");
    EXPECT_FALSE(answered->lastUpdated);

    store.service->restart();
    EXPECT_THAT(store.names(), IsEmpty());
}

} // namespace
} // namespace tarvello
