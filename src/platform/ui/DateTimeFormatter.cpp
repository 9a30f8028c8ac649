/*
 * Formats the local date and time separately, each by its own style, and joins what there is with
 * a space; with both styles None the text is empty.
 */
#include "platform/ui/DateTimeFormatter.h"

#include <QLocale>

namespace tarvello {

QString DateTimeFormatter::format(Instant time) const
{
    const QLocale locale;
    const QDateTime local = toDateTime(time);
    QStringList parts;

    if (dateStyle == Medium)
        parts += locale.toString(local.date(), "ddd d MMM yyyy");
    else if (dateStyle != None)
        parts += locale.toString(local.date(), dateStyle == Long ? QLocale::LongFormat : QLocale::ShortFormat);

    if (timeStyle != None) {
        QString pattern = locale.timeFormat(QLocale::ShortFormat);
        // Adds seconds to the locale's own short pattern: "h:mm AP" becomes "h:mm:ss AP". A
        // pattern that already has them is left alone.
        if (timeStyle != Short && !pattern.contains('s'))
            pattern.replace("mm", "mm:ss");
        parts += locale.toString(local.time(), pattern);
    }
    return parts.join(' ');
}

} // namespace tarvello
