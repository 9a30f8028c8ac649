#pragma once

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/vo/TarvelloListVO.h"
#include "model/datasource/AppDataSource.h"
#include "platform/base/Text.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

/// Sets an environment variable, or unsets it, for as long as it lives.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const OptionalText& value);
    ScopedVariable(const ScopedVariable&) = delete;
    ~ScopedVariable() { assign(m_former); }

private:
    void assign(const OptionalText& value) const;

    const char* m_name;
    OptionalText m_former;
};

/// A hold on a started facade, with a record of what the screens hear, for driving the application from outside.
class WatchedFacade
{
public:
    static constexpr auto PASSWORD = "correct horse 9"_L1;

    Facade& facade() const { return *m_facade; }

    template <class P>
    P& proxy() const
    {
        return m_facade->proxy<P>();
    }

    /// Without a name, the first of `sources`.
    Ref<AppDataSource> source(const QString& name = {}) const;
    Ref<TarvelloListVO> root(const QString& name = {}) const { return as<TarvelloListVO>(source(name)->listOwner); }

    /// Both raise an `Error` when they are rejected. The first user of a service owns an account with every profile.
    void registerUser(const QString& name = "olivia");
    void logIn(const QString& name = "olivia");

    void send(const QString& name, const Payload& body = {}, const QString& type = {}) const;

    /// Sends, and then waits as `finishWork` does.
    void perform(const QString& name, const Payload& body = {}, const QString& type = {});

    /// Waits until every command has ended and every request is answered, with those that the answers lead to.
    void finishWork();

    /// Waits until a notification of one of these names is in `heard`, and takes the first such out.
    Notification waitFor(const QStringList& names);
    Notification waitFor(QLatin1StringView name) { return waitFor(QStringList{name}); }

    /// The names in `heard`, or those of them that are `among` the given ones.
    QStringList names(const QStringList& among = {}) const;

    /// Takes the notifications of that name out of `heard`, and answers their types.
    QStringList take(const QString& name);
    QStringList takeErrors() { return take(AppNotifications::APP_ERROR); }

    /// Every notification that goes to screens, in the order sent.
    QList<Notification> heard;

    /// Runs for each of them, inside its delivery.
    std::function<void(const Notification&)> onHeard;

protected:
    explicit WatchedFacade(QString sources)
        : m_sources(std::move(sources))
    {
    }

    void watch(Facade& facade);

    QString m_sources;
    QString m_user; ///< Who logged in last.

private:
    void authenticate(const QString& request, const QString& name);

    Facade* m_facade = nullptr;
};

/// The application without a screen: a facade that has run the real start-up on the storage folder. Several may run at
/// once, as several devices; they share the singletons.
class StartedFacade : public WatchedFacade
{
public:
    /// Returns once every source has reported. `sources` is a comma list such as "Local" or "Shared,LocalSyncDB";
    /// `server` is the root address of the service, as `ServiceProcess::address()` gives it.
    explicit StartedFacade(QString sources, QString server = {});
    ~StartedFacade();

    /// Ends the run and starts another on the same files and service, logged in as the same user. Records, lists and
    /// proxies of the former run must not be used again.
    void restart();

private:
    void start();

    QString m_server;
    std::unique_ptr<Facade> m_run;
};

} // namespace tarvello
