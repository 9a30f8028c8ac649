/*
 * Copies the deployment's settings and the fixed values of the run into the shared ConfigManager.
 * PrepareModelCommand takes its source switches, encryption and addresses from there, so this has
 * to run before it.
 */
#include "controller/command/PrepareAppConfigCommand.h"

#include "controller/DeploymentSettings.h"
#include "meetmodel/classes/ConfigManager.h"
#include "model/constants/ModelConstants.h"

namespace tarvello {

void PrepareAppConfigCommand::execute(const Notification&)
{
    // All variables are read before the first assignment, so a bad one throws while the
    // configuration is still untouched.
    const auto settings = DeploymentSettings::fromEnvironment();
    auto& config = ConfigManager::getInstance();

    config.SERVER_NAME = settings.server;
    config.SERVER_ADDRESS = "/Services/index.php";
    config.SERVER_VERSION = "v1/";
    config.CLUB_IMAGE_URL = settings.server + "images/";

    // The three switches are independent, and a list of several names turns on several sources.
    config.SQLiteSync = settings.sources.contains(ModelConstants::SQLITE_LOCAL_SYNC);
    config.SQLiteASync = settings.sources.contains(ModelConstants::SQLITE_LOCAL_ASYNC);
    config.AMFPHP = settings.sources.contains(ModelConstants::AMFPHP_SERVER);

    config.Auto_Refresh = true;
    config.SQLiteSync_Auto_Refresh = false;
    config.SQLiteASync_Auto_Refresh = false;
    config.AMFPHP_Auto_Refresh = true;
    config.Auto_Refresh_Time = 90 * 60 * 1000;

    config.SQLiteDBEncyption = settings.dbEncryption;
    config.SQLiteDBPassword = settings.dbPassword;
    config.paymentCustomerId = settings.paymentCustomer;
}

} // namespace tarvello
