/*
 * Answers requests for pictures from memory and downloads what is absent. `picture` starts
 * `fetch`, whose reply ends in `store`; that keeps the result and sends `COMPLETE`, upon which a
 * listener asks `picture` again. A failure is kept as a null picture with its time and is not
 * announced.
 */
#include "platform/ui/ImageCache.h"

#include "platform/events/Callbacks.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace tarvello {
namespace {

using namespace std::chrono_literals;

constexpr auto RETRY_AFTER = 1min;
constexpr int TIMEOUT_MS = 30'000;
// 8 << 20 is 8,388,608 bytes. A download that passes it is aborted, which ends in `store` as a
// failure.
constexpr qint64 MAX_BYTES = 8 << 20;

/// Belongs to the application, which a cache may outlive.
QNetworkAccessManager& network()
{
    // Turns null when the application deletes the manager, so a later call makes a new one.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

} // namespace

const Ref<ImageCache>& ImageCache::shared()
{
    static const auto cache = std::make_shared<ImageCache>();
    return cache;
}

ImageCache::ImageCache(int capacity)
    : m_entries(capacity)
{
}

QImage ImageCache::picture(const QUrl& url)
{
    const Entry* entry = m_entries.object(url);
    if (entry && (!entry->picture.isNull() || Clock::now() - entry->fetched < RETRY_AFTER))
        return entry->picture;
    if (!m_loading.contains(url) && (url.scheme() == "http" || url.scheme() == "https"))
        fetch(url);
    return {};
}

void ImageCache::fetch(const QUrl& url)
{
    m_loading.insert(url);
    QNetworkRequest request(url);
    request.setTransferTimeout(TIMEOUT_MS);
    QNetworkReply* reply = network().get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received) {
        if (received > MAX_BYTES)
            reply->abort();
    });
    // With the cache as receiver, a reply that outlives it stores nothing, yet still deletes
    // itself.
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] { guarded([&] { store(url, *reply); }); });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void ImageCache::store(const QUrl& url, QNetworkReply& reply)
{
    QImage picture = reply.error() == QNetworkReply::NoError ? QImage::fromData(reply.readAll()) : QImage();
    // A picture of 512 by 256 becomes 128 by 64; smaller ones keep their size.
    if (std::max(picture.width(), picture.height()) > MAX_SIDE)
        picture = picture.scaled(MAX_SIDE, MAX_SIDE, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_loading.remove(url);
    m_entries.insert(url, new Entry{picture, Clock::now()});
    if (!picture.isNull())
        dispatchEvent(Event(COMPLETE));
}

} // namespace tarvello
