#include "platform/store/EncryptedStore.h"

#include "platform/base/Folders.h"
#include "platform/events/Callbacks.h"
#include "support/Testing.h"

#include <QDir>

namespace tarvello {
namespace {

// Both switches are read when the answer is delivered, not when it is asked for, so a test must
// leave them alone until events have settled.
struct MemoryKeychain : Keychain
{
    void read(const QString& name, QObject* context, Found found) override
    {
        // A name that was never written gives an empty secret, while nullopt means that the
        // keychain could not be read at all. The store can thus tell a first start from a locked
        // keychain.
        callLater(context, [=, this] { found(usable ? std::optional(secrets.value(name)) : std::nullopt); });
    }

    void write(const QString& name, const QByteArray& secret, QObject* context, Written written) override
    {
        if (writable)
            secrets[name] = secret;
        callLater(context, [=, this] { written(writable); });
    }

    bool usable = true;
    bool writable = true;
    QHash<QString, QByteArray> secrets;
};

struct EncryptedStoreTest : testing::Test
{
    // The item is read back before settle(), so a new value has to be visible before the keychain
    // has answered.
    void keep(const QByteArray& password)
    {
        EncryptedStore store(folder.path(), keychain);
        store.setItem("password", password);
        EXPECT_EQ(store.getItem("password"), password);
        settle();
    }

    std::optional<QByteArray> readAtNextStart()
    {
        EncryptedStore store(folder.path(), keychain);
        // The starting text differs from every expected result, so a store that never becomes
        // ready is not mistaken for one without a password.
        std::optional<QByteArray> password = "never ready";
        store.whenReady(&store, [&] { password = store.getItem("password"); });
        settle();
        return password;
    }

    // A new QDir reads the folder afresh at each call and sorts by name, which puts "secrets.key"
    // before "secrets.store".
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }

    const QDir folder{Folders::storage()};
    Ref<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
};

TEST_F(EncryptedStoreTest, KeepsItsKeyInTheKeychainAndNothingInTheClear)
{
    keep("open sesame");
    EXPECT_EQ(readAtNextStart(), "open sesame");
    EXPECT_THAT(files(), ElementsAre("secrets.store"));

    QFile file(folder.filePath("secrets.store"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("sesame"));
}

TEST_F(EncryptedStoreTest, FallsBackToAKeyFileThatOnlyTheUserReads)
{
    // Each round breaks one side of the keychain, first reading and then writing. It starts with a
    // new keychain and, as the files are removed at the end, an empty folder.
    for (const auto broken : {&MemoryKeychain::usable, &MemoryKeychain::writable}) {
        keychain = std::make_shared<MemoryKeychain>();
        (*keychain).*broken = false;
        keep("open sesame");
        EXPECT_EQ(readAtNextStart(), "open sesame");
        ASSERT_THAT(files(), ElementsAre("secrets.key", "secrets.store"));
        for (const QString& name : files()) {
            // The low eight bits of Qt's permissions are those of the group and of others. A file
            // that its group may read has 0x0040 set and would fail here; the owner's bits lie
            // higher and are ignored.
            EXPECT_EQ(QFile::permissions(folder.filePath(name)).toInt() & 0xff, 0);
            QFile::remove(folder.filePath(name));
        }
    }
}

// Unlike in the fallback test, a store written with the keychain's key already exists here. The
// locked start must read as empty without replacing that file or its key, or the last read would
// find nothing.
TEST_F(EncryptedStoreTest, SurvivesAStartWhileTheKeychainIsLocked)
{
    keep("open sesame");
    keychain->usable = false;
    EXPECT_EQ(readAtNextStart(), std::nullopt);
    keychain->usable = true;
    EXPECT_EQ(readAtNextStart(), "open sesame");
}

TEST_F(EncryptedStoreTest, AChangeBeforeTheKeychainAnswersHolds)
{
    keep("former");
    keep("latter");
    EXPECT_EQ(readAtNextStart(), "latter");

    // This store is gone at the end of the statement, with no settle() in between, and the removal
    // must still reach the next start.
    EncryptedStore(folder.path(), keychain).removeItems({"password"});
    EXPECT_EQ(readAtNextStart(), std::nullopt);
}

TEST_F(EncryptedStoreTest, ReadsAsEmptyWhenDamagedAndCanBeUsedAgain)
{
    keychain = nullptr;
    // Every round after the first begins on the damage the one before it left, so keep() also
    // shows that a damaged store accepts new items. Without a keychain the key lies in
    // "secrets.key", which the last round cuts to 5 bytes.
    for (const auto& [name, size] : {std::pair{"secrets.store", 0},
                                     {"secrets.store", 40},
                                     {"secrets.store", 60},
                                     {"secrets.store", 500},
                                     {"secrets.key", 5}}) {
        keep("open sesame");
        ASSERT_EQ(readAtNextStart(), "open sesame");
        QFile::resize(folder.filePath(name), size);
        EXPECT_EQ(readAtNextStart(), std::nullopt) << name << size;
    }
}

TEST_F(EncryptedStoreTest, AWriteThatFailsRaisesAndChangesNothing)
{
    // The folder "missing" is never created, so there is nowhere to write. The value must not
    // remain in memory either, or the caller would read back an item that was not saved.
    EncryptedStore store(folder.filePath("missing"), nullptr);
    EXPECT_TRUE(errorOf([&] { store.setItem("password", "open sesame"); }));
    EXPECT_EQ(store.getItem("password"), std::nullopt);
}

} // namespace
} // namespace tarvello
