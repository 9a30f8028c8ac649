#pragma once

#include "meetmodel/model/vo/TarvelloListVO.h"
#include "model/datasource/AppDataSource.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

/// A hold on a started facade, with a record of what its screens hear. `Client` starts a facade of its own; the
/// screens' rows watch the one of the window.
class FacadeWatch
{
public:
    static constexpr auto PASSWORD = "bench pass 9"_L1;

    Facade& facade() const { return *m_facade; }

    template <class P>
    P& proxy() const
    {
        return m_facade->proxy<P>();
    }

    /// Without a name, the first of the sources that it was started with.
    Ref<AppDataSource> source(const QString& name = {}) const;
    Ref<TarvelloListVO> root(const QString& name = {}) const { return as<TarvelloListVO>(source(name)->listOwner); }

    /// Both raise an error when they are refused. The first user of a service owns an account with every profile.
    void registerUser(const QString& name);
    void logIn(const QString& name);

    void send(const QString& name, const Payload& body = {}, const QString& type = {}) const;

    /// Sends, and then waits as `finishWork` does.
    void perform(const QString& name, const Payload& body = {}, const QString& type = {});

    /// Waits until every command has ended and every request is answered, with those that the answers lead to.
    void finishWork();

    /// Waits until a notification of one of these names is in `heard`, and takes the first such out.
    Notification waitFor(const QStringList& names);

    /// Every notification that goes to screens, in the order sent.
    QList<Notification> heard;

    /// Runs for each of them, inside its delivery.
    std::function<void(const Notification&)> onHeard;

protected:
    explicit FacadeWatch(QString sources)
        : m_sources(std::move(sources))
    {
    }

    void watch(Facade& facade);

    QString m_sources;

private:
    void authenticate(const QString& request, const QString& name);

    Facade* m_facade = nullptr;
};

/// The application without a screen, as one device: a facade that has run the real start-up on the storage folder.
/// Several may run at once; they share the singletons.
class Client : public FacadeWatch
{
public:
    /// Returns once every source has reported. `sources` is a comma list such as "Local" or "Shared"; `server` is the
    /// service's root address.
    explicit Client(QString sources, const QString& server = {});
    ~Client();

private:
    std::unique_ptr<Facade> m_run;
};

} // namespace tarvello
