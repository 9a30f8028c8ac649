#include "model/datasource/SQLiteDataSource.h"
#include "model/proxy/DataSourceProxy.h"
#include "platform/base/Folders.h"
#include "support/MeetDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace tarvello {
namespace {

constexpr auto READABLE = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr auto ENTERABLE = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
constexpr auto WRITABLE = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

class StorageFault;

/// A fault of the storage that the application meets when it starts again on a stored meet.
struct Fault
{
    const char* name;
    std::function<void(StorageFault&)> spoil;         ///< In the test, once the meet is stored.
    std::function<void(const StorageFault&)> inChild; ///< In the process of the application, before it starts.
    const char* told;                                 ///< A pattern of the message, with "%1" for the source.
    std::function<void(StorageFault&)>
        mend; ///< Then the meet must read as before; without, the file must be as it was.
    bool encrypted = false;
    std::function<bool(StorageFault&)> prepare = {}; ///< In the test, before the meet is stored; false skips the test.
};

void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.name;
}

/// A meet stored on a local source by a run of the application that has ended, and a fault that the next run meets.
class StorageFault : public testing::TestWithParam<std::tuple<const char*, Fault>>
{
public:
    QString source() const { return std::get<0>(GetParam()); }
    const Fault& fault() const { return std::get<1>(GetParam()); }

    void storeMeet()
    {
        StartedFacade app(source());
        MeetDriver driver(app);
        driver.createMeet();
        driver.importEvent(6);
        stored = driver.describe();
        file = as<SQLiteDataSource>(app.source())->path();
    }

    QByteArray contents() const
    {
        QFile database(file);
        return database.open(QIODevice::ReadOnly) ? database.readAll() : QByteArray();
    }

    /// In the child: starts the application, has it read the meet and import another event, and prints each message
    /// that it gives. It ends with 1 when a command stays busy, and with 3 when the import succeeds.
    void importAndTell() const
    {
        StartedFacade app(source());
        MeetDriver driver(app);
        int outcome = 0;
        try {
            if (app.proxy<DataSourceProxy>().getDataSource(source())) {
                driver.load();
                const QByteArray hurdles = MeetDriver::eventFile(200).replace("Sprint", "Hurdles");
                if (driver.importFile(hurdles)->outcome == ImportContextProxy::Outcome::Imported)
                    outcome = 3;
            }
        } catch (const std::exception& error) {
            std::cerr << "raised " << error.what() << '\n';
            outcome = 1;
        }
        for (const QString& message : app.takeErrors())
            std::cerr << "told " << message.toStdString() << '\n';
        std::cerr << std::flush;
        _exit(outcome);
    }

    void TearDown() override
    {
        if (!mounted.isEmpty())
            umount2(qPrintable(mounted), MNT_DETACH);
    }

    std::optional<ScopedVariable> encryption;
    std::optional<ScopedVariable> password;
    QStringList stored;
    QString file;
    QString mounted; ///< A small filesystem of the test's own, on the storage folder.
};

void damage(StorageFault& test)
{
    QFile database(test.file);
    ASSERT_TRUE(database.open(QIODevice::ReadWrite));
    for (qint64 page = 2 * 1024; page < database.size(); page += 8 * 1024) {
        database.seek(page + 8);
        database.write(QByteArray(200, 'x'));
    }
}

/// Spoils the record of a competitor, so that the file opens and the damage shows only once the record is read. The
/// rest of the meet can still be read, and written.
void damageACompetitor(StorageFault& test)
{
    constexpr qint64 INTO_THE_RECORD = 32;
    QFile database(test.file);
    ASSERT_TRUE(database.open(QIODevice::ReadWrite));
    const qint64 found = database.readAll().indexOf("Runner3");
    ASSERT_GT(found, INTO_THE_RECORD);
    database.seek(found - INTO_THE_RECORD);
    database.write("\xFF\xFF\xFF\xFF");
}

/// Mounts a filesystem of 1 MiB on the storage folder, in a mount namespace that ends with the test's process.
bool mountSmallFilesystem(StorageFault& test)
{
    const QString folder = Folders::storage();
    if (geteuid() != 0 || !QDir().mkpath(folder) || unshare(CLONE_NEWNS) != 0
        || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || mount("tmpfs", qPrintable(folder), "tmpfs", 0, "size=1m") != 0)
        return false;
    test.mounted = folder;
    return true;
}

void fillFilesystem(StorageFault& test)
{
    QFile filler(QFileInfo(test.file).dir().filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(64 << 10, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

void emptyFilesystem(StorageFault& test)
{
    QFile::remove(QFileInfo(test.file).dir().filePath("filler"));
}

void forbidWriting(const StorageFault& test)
{
    const QString folder = QFileInfo(test.file).path();
    QFile::setPermissions(QFileInfo(folder).path(), READABLE | ENTERABLE | QFile::WriteOwner);
    QFile::setPermissions(folder, READABLE | ENTERABLE);
    QFile::setPermissions(test.file, READABLE);
    QFile::setPermissions(Folders::documents(), READABLE | ENTERABLE | WRITABLE);
}

void allowWriting(const StorageFault& test)
{
    QFile::setPermissions(QFileInfo(test.file).path(), READABLE | ENTERABLE | QFile::WriteOwner);
    QFile::setPermissions(test.file, READABLE | QFile::WriteOwner);
}

/// Root writes whatever the permissions say, so the application runs as nobody. Nobody may not be able to read the
/// packaged files where the build left them (a checkout in root's home), so it gets a copy beside the storage.
void dropRights(const StorageFault& test)
{
    if (geteuid() != 0)
        return;
    const QDir packaged(QFileInfo(QFileInfo(test.file).path()).path() + "/packaged");
    packaged.mkpath("data");
    for (const QString name : {"createtables.xml", "droptables.xml"})
        QFile::copy(Folders::packaged() + "/data/" + name, packaged.filePath("data/" + name));
    Folders::setPackaged(packaged.path());
    if (setuid(65534) != 0)
        _exit(2);
}

/// The file may grow by a page or two. A write beyond that fails as it does on a full disk.
void limitFileSizes(const StorageFault& test)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const auto limit = rlim_t(QFileInfo(test.file).size() + 2048);
    const rlimit sizes{limit, limit};
    setrlimit(RLIMIT_FSIZE, &sizes);
}

const Fault FAULTS[] = {
    {"FullDisk",
     {},
     limitFileSizes,
     "told (disk I/O error|The disk is full. Nothing of this change was stored.)",
     [](StorageFault&) {}},
    {"FullFilesystem",
     fillFilesystem,
     {},
     "told The disk is full. Nothing of this change was stored.",
     emptyFilesystem,
     false,
     mountSmallFilesystem},
    {"ReadOnlyFolder", forbidWriting, dropRights,
     "told Cannot open the data source \"%1\": attempt to write a readonly database", allowWriting},
    {"DamagedFile",
     damage,
     {},
     "told Cannot open the data source \"%1\": The file [a-z_]*Tarvello.db is damaged, and is left as it is.",
     {}},
    {"DamagedCompetitor",
     damageACompetitor,
     {},
     "told The file [a-z_]*Tarvello.db is damaged, and is left as it is.",
     {}},
    {"WrongPassword",
     [](StorageFault& test) { test.password.emplace("TARVELLO_DB_PASSWORD", "not the one"); },
     {},
     "told Cannot open the data source \"%1\": The database password is wrong, or the file is damaged",
     [](StorageFault& test) { test.password.reset(); },
     true},
};

// The application says what failed and why, no command stays busy, and what was stored is still there.
TEST_P(StorageFault, IsToldAndLosesNothing)
{
    if (fault().prepare && !fault().prepare(*this))
        GTEST_SKIP() << "Only root can mount a small filesystem";
    if (fault().encrypted)
        encryption.emplace("TARVELLO_DB_ENCRYPTION", "1");
    storeMeet();
    if (fault().spoil)
        fault().spoil(*this);
    const QByteArray spoilt = contents();

    const auto restart = [this] {
        if (fault().inChild)
            fault().inChild(*this);
        importAndTell();
    };
    EXPECT_EXIT(restart(), testing::ExitedWithCode(0), QString(fault().told).arg(source()).toStdString());

    if (fault().mend) {
        fault().mend(*this);
        EXPECT_EQ(MeetDriver::readStore(source()), stored);
    } else {
        EXPECT_EQ(contents(), spoilt);
    }
}

INSTANTIATE_TEST_SUITE_P(Journey, StorageFault,
                         testing::Combine(testing::Values("Local", "LocalSyncDB"), testing::ValuesIn(FAULTS)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + std::string(std::get<1>(info.param).name);
                         });

} // namespace
} // namespace tarvello
