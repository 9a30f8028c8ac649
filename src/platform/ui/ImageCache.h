#pragma once

#include "platform/base/Clock.h"
#include "platform/base/Ref.h"
#include "platform/events/EventDispatcher.h"

#include <QCache>
#include <QImage>
#include <QSet>
#include <QUrl>

class QNetworkReply;

namespace tarvello {

/// Small pictures fetched over HTTP. Each address is fetched once, however many rows ask for it, and the pictures
/// used longest ago make room for new ones.
class ImageCache : public QObject, public EventDispatcher
{
public:
    /// A picture has arrived.
    static constexpr auto COMPLETE = "complete"_L1;

    static constexpr int MAX_SIDE = 128;
    static constexpr int DEFAULT_CAPACITY = 256;

    /// The cache of every list.
    static const Ref<ImageCache>& shared();

    explicit ImageCache(int capacity = DEFAULT_CAPACITY);

    /// The picture, scaled down to `MAX_SIDE`. It is null until it has arrived; asking starts the fetch. One that
    /// failed is not asked for again within a minute.
    QImage picture(const QUrl& url);

    bool isLoading() const { return !m_loading.isEmpty(); }

private:
    struct Entry
    {
        QImage picture;
        Instant fetched;
    };

    void fetch(const QUrl& url);
    void store(const QUrl& url, QNetworkReply& reply);

    QCache<QUrl, Entry> m_entries;
    QSet<QUrl> m_loading;
};

} // namespace tarvello
