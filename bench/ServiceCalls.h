#pragma once

#include "Figure.h"

namespace tarvello {

/// What the service itself spends on the calls that devices make most, timed by the processor time of its process,
/// which other work on the machine hardly moves: several clients, each on one kept-alive connection, make the same
/// call one after the other for a while.
namespace ServiceCalls {

/// call_read and call_write: small reads (the entrants of one entry) and check-in writes of an entry, each committed
/// by itself, by `user` on the entries of the meet `meetUid` of the service at `server`, whose process is `pid`.
QList<Figure> measure(const QString& server, qint64 pid, const QString& user, const QString& password,
                      const QString& meetUid);

} // namespace ServiceCalls

} // namespace tarvello
