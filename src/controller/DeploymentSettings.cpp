/*
 * Reads the TARVELLO_* environment variables into one checked structure. Each reader takes a
 * variable with its fallback and either returns a usable value or throws through refuse, which
 * names the variable. Nothing is stored between calls, so the launcher can call fromEnvironment
 * for its checks and the configuration command can call it again for the values.
 */
#include "controller/DeploymentSettings.h"

#include "meetmodel/classes/ConfigManager.h"
#include "model/constants/ModelConstants.h"
#include "platform/base/Error.h"
#include "platform/remoting/RemotingConnection.h"

namespace tarvello {
namespace {

// The value is left out of the message, because it may be or hold a secret.
[[noreturn]] void refuse(const char* variable, const QString& rule)
{
    throw Error(QString::fromLatin1(variable) + ' ' + rule);
}

QString readServer(const char* variable, const QString& fallback)
{
    const QString text = qEnvironmentVariable(variable, fallback).trimmed();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        refuse(variable, "must be the service's root address, such as https://meets.example.org/");
    if (!RemotingConnection::keepsSecrets(url))
        refuse(variable, "must begin with https://, or with http:// for a service on this machine");
    return text.endsWith('/') ? text : text + '/';
}

QStringList readSources(const char* variable)
{
    using namespace ModelConstants;
    const QStringList known{AMFPHP_SERVER, SQLITE_LOCAL_ASYNC, SQLITE_LOCAL_SYNC};

    QStringList names = qEnvironmentVariable(variable, AMFPHP_SERVER).split(',');
    // Spaces around a name do not count, but a doubled comma leaves an empty name that has to pass
    // the same check.
    for (QString& name : names) {
        name = name.trimmed();
        if (!known.contains(name))
            refuse(variable, "must be a comma-separated list of " + known.join(", ") + "; \"" + name + "\" is none");
    }
    return names;
}

bool readSwitch(const char* variable)
{
    // Case and outer spaces are ignored, so " Yes " is true. A variable set to an empty text is in
    // neither list and is refused.
    const QString text = qEnvironmentVariable(variable, u"0"_s).trimmed().toLower();
    if (QStringList{"1", "true", "yes", "on"}.contains(text))
        return true;
    if (!QStringList{"0", "false", "no", "off"}.contains(text))
        refuse(variable, "must be 1, true, yes or on, or else 0, false, no or off");
    return false;
}

QString readText(const char* variable, const QString& fallback)
{
    QString text = qEnvironmentVariable(variable, fallback);
    // The fallback stands in only for an unset variable. One that is set but empty arrives here as
    // an empty text.
    if (text.isEmpty())
        refuse(variable, "must not be empty");
    return text;
}

} // namespace

DeploymentSettings DeploymentSettings::fromEnvironment()
{
    // A fresh ConfigManager still holds the built-in defaults, whereas the shared one may already
    // carry the values of an earlier PrepareAppConfigCommand.
    const ConfigManager builtIn;
    return {.server = readServer("TARVELLO_SERVER", builtIn.SERVER_NAME),
            .sources = readSources("TARVELLO_SOURCES"),
            .dbEncryption = readSwitch("TARVELLO_DB_ENCRYPTION"),
            .dbPassword = readText("TARVELLO_DB_PASSWORD", builtIn.SQLiteDBPassword),
            .paymentCustomer = readText("TARVELLO_PAYMENT_CUSTOMER", builtIn.paymentCustomerId)};
}

} // namespace tarvello
