#pragma once

#include <QString>

namespace tarvello {

/// Writes the diagnostic line "<local time>-><component>.<operation> <text>". Traces are off unless
/// QT_LOGGING_RULES holds "tarvello.trace.debug=true". Never pass a password, a token or a card number.
void trace(const QString& component, const QString& operation, const QString& text = {});

/// Lets a hot path skip building a text that nobody reads.
bool isTracing();

} // namespace tarvello
