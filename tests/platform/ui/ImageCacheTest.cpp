/*
 * Runs ImageCache against a small local HTTP server that records the path of each request. The
 * tests load pictures by name and compare that record with what the cache should have fetched,
 * kept, dropped or put off. The last test draws a list whose rows take their pictures from the
 * shared cache instead of the fixture's.
 */
#include "platform/ui/ImageCache.h"

#include "support/gui/SampleList.h"

#include <QBuffer>
#include <QTcpServer>
#include <QTcpSocket>

namespace tarvello {
namespace {

/// Answers a red picture, except at "/broken".
class ImageCacheTest : public testing::Test
{
protected:
    ImageCacheTest()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { answer(*socket); });
        });
    }

    QUrl url(const QString& name) const { return u"http://127.0.0.1:%1/%2"_s.arg(m_server.serverPort()).arg(name); }

    // Asks twice before the answer can arrive, so a cache that did not join equal requests would
    // show the path twice in the record. The third call fetches the finished picture.
    QImage load(const QString& name)
    {
        cache.picture(url(name));
        cache.picture(url(name));
        EXPECT_TRUE(waitUntil([this] { return !cache.isLoading(); }));
        return cache.picture(url(name));
    }

    ImageCache cache{2};
    QStringList requests;

private:
    void answer(QTcpSocket& socket)
    {
        // A request may arrive in pieces. Peeking leaves them in the socket until the blank line
        // that ends the head is there, so each request is recorded and answered once.
        const QByteArray request = socket.peek(socket.bytesAvailable());
        if (!request.endsWith("\r\n\r\n"))
            return;
        requests.append(socket.readAll().split(' ').value(1));
        QImage picture(512, 256, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QBuffer body;
        picture.save(&body, "PNG");
        // The broken picture comes with status 200 too, so its failure lies in decoding the
        // content, not in the reply's status.
        const QByteArray content = requests.last() == "/broken" ? "no picture" : body.data();
        socket.write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(content.size())
                     + "\r\n\r\n" + content);
        socket.disconnectFromHost();
    }

    QTcpServer m_server;
};

TEST_F(ImageCacheTest, FetchesOnceAndForgetsWhatWasUsedLongestAgo)
{
    // The server sends 512 by 256 pixels; the cache hands out a smaller picture of the same
    // proportions.
    EXPECT_EQ(load("a").size(), QSize(128, 64));
    for (const char* name : {"b", "a", "c", "a", "b"})
        EXPECT_FALSE(load(name).isNull());
    // The cache holds two pictures. Loading "a" again makes "b" the oldest, so "c" pushes out "b",
    // and only the last "b" has to be fetched again.
    EXPECT_THAT(requests, ElementsAre("/a", "/b", "/c", "/b"));
}

TEST_F(ImageCacheTest, AFailureIsRetriedOnlyAfterAWhile)
{
    ManualClock clock;
    EXPECT_TRUE(load("broken").isNull());
    load("broken");
    // The clock has not moved between the two loads, so the second is answered from the remembered
    // failure.
    EXPECT_EQ(requests.size(), 1);
    clock.advance(std::chrono::minutes(2));
    load("broken");
    EXPECT_EQ(requests.size(), 2);
}

TEST_F(ImageCacheTest, ARowShowsThePlaceholderUntilItHasAPicture)
{
    MyList list({.iconFunction = [this](const SampleRow& row) { return url(row.name); }});
    list.setData(sampleRows({"crest", "broken"}));
    const ScreenDriver screen(list);
    // Rows are 64 pixels high, so the middles of the first two are at 32 and 96.
    const auto middleOfPicture = [&](int row) { return list.grab().toImage().pixelColor(34, 32 + 64 * row); };

    // Also waits for the shared cache to finish, so that the second row is checked after its
    // picture has failed and not while it is still loading.
    EXPECT_TRUE(waitUntil([&] { return middleOfPicture(0) == Qt::red && !ImageCache::shared()->isLoading(); }));
    EXPECT_EQ(middleOfPicture(1), Theme::current().secondText);
}

} // namespace
} // namespace tarvello
