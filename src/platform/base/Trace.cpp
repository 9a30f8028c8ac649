/*
 * Writes traces to a logging category that starts at warning level, which leaves debug lines off.
 */
#include "platform/base/Trace.h"

#include "platform/base/Clock.h"

#include <QLoggingCategory>

namespace tarvello {
namespace {
Q_LOGGING_CATEGORY(traceLog, "tarvello.trace", QtWarningMsg)
}

void trace(const QString& component, const QString& operation, const QString& text)
{
    // The macro tests the category first, so the line is only put together when it is written.
    qCDebug(traceLog).noquote() << toDateTime(Clock::now()).toString("HH:mm:ss.zzz") + "->" + component + '.'
                                       + operation + (text.isEmpty() ? text : ' ' + text);
}

bool isTracing()
{
    return traceLog().isDebugEnabled();
}

} // namespace tarvello
