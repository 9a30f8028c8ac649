#include "platform/base/Clock.h"

namespace tarvello::Clock {
namespace {
std::function<Instant()> replacement;
}

Instant now()
{
    return replacement ? replacement() : fromMillis(QDateTime::currentMSecsSinceEpoch());
}

void replace(std::function<Instant()> source)
{
    replacement = std::move(source);
}

} // namespace tarvello::Clock
