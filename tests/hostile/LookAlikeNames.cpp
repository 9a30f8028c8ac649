#include "Hostile.h"

#include <QFile>
#include <QProcess>

#include <set>

namespace tarvello::hostile {
namespace {

/// `u1` with a zero-width space after it, a right-to-left mark before it, and in full width.
const QString LOOK_ALIKES[] = {u"u1\u200B"_s, u"\u200Fu1"_s, u"\uFF55\uFF11"_s};

/// The registration's reply; its user is unset when it was refused.
AmfValue registered(const Target& target, const QString& name)
{
    return reply("127.0.0.1", target, {"SecurityService/register", {userNamed(name), "secret-of-" + name}});
}

/// Runs the service's own `grant` beside it, as an organiser does; true when it was carried out.
bool granted(const Target& target, const QString& user)
{
    QProcess grant;
    grant.start(QFile::symLinkTarget(u"/proc/%1/exe"_s.arg(target.pid)),
                {"grant", "--db", target.db, "--account", "u1", user, "Starter"});
    return grant.waitForFinished() && grant.exitStatus() == QProcess::NormalExit && grant.exitCode() == 0;
}

} // namespace

/// Registrations, logins and grants under names that look like `u1`: none makes a second user, and a grant reaches
/// only the user whose name it is.
void names(const Target& target, Report& report)
{
    const AmfValue owner = registered(target, "u1");
    if (owner["user"].isNull() || registered(target, "u2")["user"].isNull())
        return report.fail("u1 and u2 cannot register");

    int lookAlikesRegistered = 0;
    int othersLoggedIn = 0;
    for (const QString& lookAlike : LOOK_ALIKES) {
        lookAlikesRegistered += !registered(target, lookAlike)["user"].isNull();
        const AmfValue login =
            reply("127.0.0.1", target, {"SecurityService/login", {userNamed(lookAlike), "secret-of-u1", ""}});
        othersLoggedIn += refusalOf(login).isEmpty() && login["user"]["username"].toText() != u"u1";
    }
    report.figure("look-alikes of u1 registered as users of their own", lookAlikesRegistered, 0, "");
    report.figure("look-alikes of u1 let in as another user", othersLoggedIn, 0, "");

    // A name with an invisible character names nobody; the full-width form of u2 is u2.
    const int wrongGrants = int(granted(target, u"u1\u200B"_s)) + int(granted(target, u"\u200Fu1"_s));
    report.figure("grants to a look-alike with an invisible character carried out", wrongGrants, 0, "");
    if (!granted(target, u"\uFF55\uFF12"_s))
        report.fail("a grant to the full-width form of u2 is refused");

    std::multiset<QString> holders;
    const Call users{"SecurityService/getUsers", {AmfObject{{{"uid", owner["user"]["accountUID"]}}}}};
    const AmfValue rows = reply("127.0.0.1", target, users, owner["access_token"].toText().toLatin1());
    for (const AmfValue& row : rows.list())
        holders.insert(row["USER_ID"].toText() + u'/' + row["PROFILE_NAME"].toText());
    report.figure(
        "profiles on u1's account held by anyone but u1 and u2 the Starter",
        double(std::ranges::count_if(
            holders, [](const QString& holder) { return !holder.startsWith(u"u1/") && holder != u"u2/Starter"; })),
        0, "");
    if (!holders.contains(u"u2/Starter"_s))
        report.fail("u2 is not the Starter of u1's account");
}

} // namespace tarvello::hostile
