#pragma once

#include <QStringList>

namespace tarvello {

/// What an installation chooses through the environment. A variable that is unset keeps its default.
struct DeploymentSettings
{
    /// Raises an `Error` that names the variable when a value cannot be used. A program calls it first of all, so that
    /// it stops before it has opened anything.
    static DeploymentSettings fromEnvironment();

    QString server;            ///< TARVELLO_SERVER: the service's root address, ending in "/".
    QStringList sources;       ///< TARVELLO_SOURCES: the names of the data sources to open.
    bool dbEncryption = false; ///< TARVELLO_DB_ENCRYPTION
    QString dbPassword;        ///< TARVELLO_DB_PASSWORD
    QString paymentCustomer;   ///< TARVELLO_PAYMENT_CUSTOMER
};

} // namespace tarvello
