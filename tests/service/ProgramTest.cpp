/*
 * Drives a running service from outside, over HTTP and through its command line, and checks how it
 * answers mistakes. Raw requests go through respond, and statusOf reduces the answer to its code;
 * calls that fail inside a well-formed packet come back from refusal as the name of a fault. The
 * fixture's tests share its service and database, while the picture and certificate tests start a
 * process of their own because they need other options.
 */
#include "support/ServiceFixture.h"

#include <QDir>
#include <QSslConfiguration>

namespace tarvello {
namespace {

using ServiceProgram = ServiceFixture;

// "HTTP/1.1 404 Not Found" splits at its spaces, and the second item is 404. An answer without a
// space gives an empty item and so 0, which fails the comparison instead of crashing the test.
int statusOf(const QByteArray& response)
{
    return response.split(' ').value(1).toInt();
}

// ASSERT_TRUE returns from this helper only, so the caller goes on after a failed open. QFile
// flushes and closes at the end of the scope, so another process can read the content once this
// returns.
void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST_F(ServiceProgram, BadRequestsGetAnHttpErrorAndTheServiceGoesOn)
{
    const auto post = [&](const QByteArray& path, const QByteArray& type, const QByteArray& content) {
        return statusOf(respond(service,
                                "POST " + path + " HTTP/1.1\r\nContent-Type: " + type
                                    + "\r\nContent-Length: " + QByteArray::number(content.size()),
                                content));
    };
    const QByteArray amf = AmfPacket::CONTENT_TYPE, path = "/Services/index.php";
    const QByteArray call = AmfMessage{"v1/MeetService/GetAll", "/1", AmfList{root}}.encode();
    EXPECT_EQ(post(path, amf, "<html>"), 400);
    // One byte short: the frame promises more than it holds.
    EXPECT_EQ(post(path, amf, AmfPacket::frame({call}).chopped(1)), 400);
    // Each of the 1001 calls is valid, so it is their number that is refused.
    EXPECT_EQ(post(path, amf, AmfPacket::frame(QByteArrayList(1001, call))), 400);
    // One byte over 16 MiB, 16,777,217 in all. The brackets matter, since + binds tighter than <<.
    EXPECT_EQ(post(path, amf, QByteArray((16 << 20) + 1, 0)), 413);
    EXPECT_EQ(post(path, "multipart/form-data; boundary=x", ""), 415);
    EXPECT_EQ(post("/elsewhere", amf, ""), 404);
    // The same process must still answer after all the refusals above.
    EXPECT_EQ(post(path, amf, AmfPacket::frame({call})), 200);
    // path begins with a slash already, so this asks for "//Services/index.php".
    EXPECT_EQ(post("/" + path, amf, AmfPacket::frame({call})), 200);
}

TEST_F(ServiceProgram, BadCallsAndPaymentsGetAFault)
{
    const std::pair<QString, AmfList> calls[] = {
        {"MeetService/Drop", {root}},
        {"TransactionService/", {}},
        {"MeetService/GetAll", {}},
        {"ClubService/Create", {"K"}},
        {"ClubService/Create", {AmfObject{}}},
        {"MeetService/Create", {record("*")}},
        {"ClubService/Update", {record("K", {{"clubName", AmfList{}}})}},
        {"RaceService/Update", {record("H", {{"raceSeq", "first"}})}},
        {"RaceService/updateStatus", {record("H")}},
        {"EntrantService/Update", {record("T", {{"members", "N1"}})}},
        {"ResultService/saveAll", {AmfValue(AmfList{7})}},
        {"SecurityService/login", {root, 7}},
    };
    for (const auto& [method, arguments] : calls)
        EXPECT_EQ(ann.refusal(method, arguments), "BadCall") << method.toStdString();
    EXPECT_EQ(ann.refusal("CartService/GenerateClientToken", {"customer", "2019-03-14"}), "NoGateway");
    EXPECT_EQ(ann.refusal("CartService/ProcessPayment", {record("Cart", {{"nonce", "n"}})}), "NoGateway");
}

TEST_F(ServiceProgram, ListsMeetsAndAnswersAMistakeWithOneLine)
{
    // The name is the database path plus ".txt", so "DB.txt" in the lines below turns into this
    // file, which is neither a database nor PEM.
    const QString database = service.databasePath(), notOurs = database + ".txt";
    write(notOurs, QByteArray(200, 'x'));
    EXPECT_EQ(ServiceProcess::run({"meets", "--db", database}).output, "M\tann\tOpen\n");
    EXPECT_EQ(ServiceProcess::run({"--help"}).exitCode, 0);

    // The row with service.address() asks for the port that the fixture's service is already
    // using.
    const std::pair<QString, QString> mistakes[] = {
        {"dance", "must be serve"},
        {"serve", "--db is missing"},
        {"serve --db DB --colour", "colour"},
        {"serve --db DB --listen 8470", "HOST:PORT"},
        {"serve --db DB --listen 0.0.0.0:0", "needs --cert"},
        {"serve --db DB --listen 0.0.0.0:0 --cert DB.txt --key DB.txt", "PEM"},
        {"serve --db DB --listen " + QUrl(service.address()).authority(), "cannot listen"},
        {"serve --db DB.txt", "cannot open"},
        {"meets --db DB.absent", "no database"},
        {"grant --db DB --account ann ann", "USER PROFILE"},
        {"grant --db DB --account ann nobody Starter", "no user"},
        {"grant --db DB --account ann ann King", "FinishJudge"},
        {"grant --db DB --account ann --meet X ann Starter", "no meet"},
        {"revoke --db DB --account ann --meet M ann Starter", "does not hold"},
        {"add-price --db DB M Fee much AUD", "amount"},
        {"add-price --db DB M Fee 5 dollars", "currency"},
    };
    for (const auto& [line, hint] : mistakes) {
        // The line is split before DB is replaced, so a database path with spaces in it stays one
        // argument. The match is case-sensitive and leaves "--db" alone.
        const auto [exitCode, output] = ServiceProcess::run(line.split(' ').replaceInStrings("DB", database));
        EXPECT_TRUE(exitCode == 1 && output.count('\n') == 1 && output.contains(hint)) << (line + output).toStdString();
    }
}

TEST(ServicePictures, ComeFromTheirFolderOnly)
{
    const QTemporaryDir home;
    QDir(home.path()).mkdir("images");
    write(home.filePath("images/Bay side.png"), "picture");
    write(home.filePath("secret.png"), "secret");
    // The link lies inside the folder but its target does not.
    QFile::link(home.filePath("secret.png"), home.filePath("images/link.png"));

    const ServiceProcess service({"--images", home.filePath("images")});
    EXPECT_TRUE(respond(service, "GET /images/Bay%20side.png HTTP/1.1").endsWith("\r\n\r\npicture"));
    // The second name is the first one percent-encoded, and the empty name asks for the folder
    // itself. Each gets the same 404 as a picture that is absent.
    for (const QByteArray name : {"../secret.png", "%2e%2e%2fsecret.png", "link.png", "absent.png", ""})
        EXPECT_EQ(statusOf(respond(service, "GET /images/" + name + " HTTP/1.1")), 404) << name.data();
}

TEST(ServiceCertificate, IsServedAndClientsAcceptItOnlyWhenTheyTrustIt)
{
    const SelfSignedCertificate certificate;
    const ServiceProcess service(certificate.serviceOptions());
    Device device(service);
    EXPECT_EQ(device.refusal("SecurityService/getAccounts"), NetStatusEvent::CALL_UNTRUSTED);

    const QSslConfiguration standard = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = standard;
    trusting.addCaCertificates(certificate.path());
    // The default configuration is shared by the whole test program, so it has to be put back
    // below. EXPECT_EQ does not return on failure, so the test still reaches that line.
    QSslConfiguration::setDefaultConfiguration(trusting);

    // The sockets to the first address keep the configuration that they were made with.
    const ServiceProcess second(certificate.serviceOptions());
    EXPECT_EQ(Device(second).refusal("SecurityService/getAccounts"), "");
    QSslConfiguration::setDefaultConfiguration(standard);
}

} // namespace
} // namespace tarvello
