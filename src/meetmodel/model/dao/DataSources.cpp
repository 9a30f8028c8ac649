/*
 * Assembles the two kinds of data source, local database and remote service, ready for use. Each
 * factory creates the source, gives it a root list as owner of what is fetched, registers one DAO
 * per kind of record and adds the DAO for security. The remote source also gets DAOs for alleys
 * and carts, which the local one lacks. The local source has its account from the start, while the
 * remote one receives its account with an accepted login.
 */
#include "meetmodel/model/dao/DataSources.h"

#include "meetmodel/model/dao/AMFPHPSecurityDAO.h"
#include "meetmodel/model/dao/AlleyAMFPHPDAO.h"
#include "meetmodel/model/dao/CartAMFPHPDAO.h"
#include "meetmodel/model/dao/ClubAMFPHPDAO.h"
#include "meetmodel/model/dao/ClubSQLiteDAO.h"
#include "meetmodel/model/dao/CompetitorAMFPHPDAO.h"
#include "meetmodel/model/dao/CompetitorSQLiteDAO.h"
#include "meetmodel/model/dao/EntrantAMFPHPDAO.h"
#include "meetmodel/model/dao/EntrantSQLiteDAO.h"
#include "meetmodel/model/dao/LocalSchema.h"
#include "meetmodel/model/dao/MeetAMFPHPDAO.h"
#include "meetmodel/model/dao/MeetCompetitorAMFPHPDAO.h"
#include "meetmodel/model/dao/MeetCompetitorSQLiteDAO.h"
#include "meetmodel/model/dao/MeetEventAMFPHPDAO.h"
#include "meetmodel/model/dao/MeetEventSQLiteDAO.h"
#include "meetmodel/model/dao/MeetSQLiteDAO.h"
#include "meetmodel/model/dao/RaceAMFPHPDAO.h"
#include "meetmodel/model/dao/RaceSQLiteDAO.h"
#include "meetmodel/model/dao/ResultAMFPHPDAO.h"
#include "meetmodel/model/dao/ResultSQLiteDAO.h"
#include "meetmodel/model/dao/RoundAMFPHPDAO.h"
#include "meetmodel/model/dao/RoundSQLiteDAO.h"
#include "meetmodel/model/vo/TarvelloListVO.h"
#include "model/constants/ModelConstants.h"

namespace tarvello {
namespace {

// Makes one DAO of each listed type and registers them from left to right. The caller names the
// DAO types and the compiler deduces the source. The DAOs are built on a reference to the source
// that holds them, so they must not be used once it is gone.
template <class... DAO, class Source>
void addDAOs(Source& source)
{
    (source.addDAO(std::make_shared<DAO>(source)), ...);
}

} // namespace

Ref<SQLiteDataSource> makeLocalDataSource(const QString& name, const QString& filename, bool sync, bool encrypt,
                                          const QString& password)
{
    auto source = std::make_shared<SQLiteDataSource>(name, filename, sync, encrypt, password);
    // The updates that bring a database file to the present schema; set before the source is
    // handed out.
    source->schemaUpdates = localSchemaUpdates();
    source->listOwner = TarvelloListVO::create(*source);

    // Nobody logs in to a local source, and the rights table grants everything on this account.
    source->setAccountUID(ModelConstants::LOCAL_ACCOUNT_UID);
    // A new kind of local record needs its DAO in this list, or the source won't have one for it.
    addDAOs<MeetSQLiteDAO, MeetEventSQLiteDAO, MeetCompetitorSQLiteDAO, CompetitorSQLiteDAO, ClubSQLiteDAO,
            EntrantSQLiteDAO, RaceSQLiteDAO, ResultSQLiteDAO, RoundSQLiteDAO>(*source);
    // Unlike its remote counterpart, it takes no data source.
    source->securityDAO = std::make_shared<SQLiteSecurityDAO>();
    return source;
}

Ref<AMFPHPDataSource> makeRemoteDataSource(const QString& name, const QString& url, const QString& version)
{
    auto source = std::make_shared<AMFPHPDataSource>(name, url, version);
    source->listOwner = TarvelloListVO::create(*source);
    addDAOs<AlleyAMFPHPDAO, CartAMFPHPDAO, MeetAMFPHPDAO, MeetEventAMFPHPDAO, MeetCompetitorAMFPHPDAO,
            CompetitorAMFPHPDAO, ClubAMFPHPDAO, EntrantAMFPHPDAO, RaceAMFPHPDAO, ResultAMFPHPDAO, RoundAMFPHPDAO>(
        *source);
    // Keeps a reference to the source in order to store the account and tokens of a login there.
    // The version given above has no effect on its calls, whose path is fixed.
    source->securityDAO = std::make_shared<AMFPHPSecurityDAO>(*source);
    return source;
}

} // namespace tarvello
