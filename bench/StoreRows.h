#pragma once

#include "Figure.h"
#include "Watchdog.h"

namespace tarvello {

class StartedFacade;

/// The rows that drive the facade as the screens do, against the local database files and the service. The meets
/// that they leave behind are the ones that the screens' rows open: "Championship" on the service, and the local
/// "Big field" of 10,000 competitors.
class StoreRows
{
public:
    StoreRows(QString server, Watchdog& watchdog);

    /// import_local and import_growth, on the "Local" source.
    QList<Figure> importLocally();

    /// import_shared, draw, apply and devices, on the service.
    QList<Figure> workShared();

    /// call_read and call_write, on the meet of the draw, against the service whose process is `pid`.
    QList<Figure> serviceCalls(qint64 pid) const;

    /// The same on a service of nothing else, and a meet of 200 entries made for them.
    QList<Figure> callsAlone(qint64 pid);

private:
    Figure growth(double smallMillis);
    QList<Figure> drawAndApply(StartedFacade& client);
    Figure devices();

    const QString m_server;
    Watchdog& m_watchdog;
    QString m_drawMeet;      ///< The uid of the meet with the drawn event of 1,000.
    double m_localFloor = 0; ///< The bare inserts of the championship, in milliseconds.
};

} // namespace tarvello
