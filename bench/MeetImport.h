#pragma once

#include "Watchdog.h"
#include "harness/StartedFacade.h"
#include "meetmodel/model/vo/MeetEventVO.h"
#include "meetmodel/model/vo/MeetVO.h"
#include "meetmodel/model/vo/RaceVO.h"
#include "meetmodel/model/vo/ResultVO.h"
#include "meetmodel/model/vo/RoundVO.h"

namespace tarvello {

/// Adds a meet and imports a file into it as the import screen does: the file is read and mapped by the titles of its
/// first line, the lists that the import searches are loaded, and then only the import of the rows is timed.
class MeetImport
{
public:
    /// The watchdog, if any, watches the thread while the rows are imported.
    MeetImport(WatchedFacade& client, const QString& meetName, const QByteArray& file, Watchdog* watchdog);

    Ref<MeetVO> meet;
    double millis = 0; ///< From asking for the rows to be imported to hearing that the commit is confirmed.
    int pauses = 0;    ///< The breaks that it took between batches, each of at least a millisecond.
};

/// Fetches the source's clubs and competitors, and the meet's lists down to the results of every event.
void loadMeet(WatchedFacade& client, const Ref<MeetVO>& meet);

/// The value at that share, such as 0.99, of the values in order.
double percentile(QList<double> values, double share);

} // namespace tarvello
