#pragma once

#include "platform/base/Payload.h"

namespace tarvello {

/// A message between proxies, commands and mediators. `type` is a free text, such as an error's message.
struct Notification
{
    QString name;
    Payload body;
    QString type;
};

} // namespace tarvello
