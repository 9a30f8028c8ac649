#pragma once

#include "meetmodel/model/vo/TarvelloListVO.h"
#include "model/datasource/AppDataSource.h"
#include "support/ServiceProcess.h"
#include "support/Testing.h"

namespace tarvello {

/// Writes down the events of transactions, data-access objects and data sources in the order they come.
class ModelLog : public QObject
{
public:
    void listenTo(EventDispatcher& dispatcher);

    /// Waits for an event of that type, and answers the types heard since the last `take`.
    QStringList takeUpTo(const QString& type);
    QStringList take() { return std::exchange(types, {}); }

    QStringList types;
    std::optional<ModelEvent> lastResult;
    std::optional<ModelErrorEvent> lastError;

private:
    void hear(const Event& event);
};

/// Opens `source` and answers the "databaseerror" that it reports, if any.
std::optional<StoreError> openAndWait(BaseDataSource& source);

/// The names of the three sources, for a test that runs on each.
QStringList allSourceNames();

/// An open data source without proxies. "Shared" comes with a service of its own, and its first user is logged in.
class TestStore
{
public:
    explicit TestStore(const QString& name);

    /// Replaces the source with a new one on the same file or service, as the next start would.
    void reopen();

    Ref<TarvelloListVO> root() const { return as<TarvelloListVO>(source->listOwner); }

    template <class DAO = AbstractDAO>
    DAO& dao(const QString& name) const
    {
        return *required(source->getDAO<DAO>(name), "The data-access object");
    }

    /// The object that serves the kind of `record`.
    AbstractDAO& daoOf(const Ref<BaseVO>& record) const;

    /// Makes one request and answers the "daoget" or "daoupdate" that follows. A "daoerror" raises an error.
    ModelEvent answerTo(const std::function<void()>& request);

    /// Creates or updates each record in turn, and waits for the answer.
    void save(const QList<Ref<BaseVO>>& records);

    /// A named transaction that has begun. `log` hears it from then on.
    Txn begin(const QString& name = "Test");

    std::unique_ptr<ServiceProcess> service;
    Ref<AppDataSource> source;
    ModelLog log; ///< Hears every data-access object of the source.

private:
    void logIn(bool firstTime);

    QString m_name;
};

} // namespace tarvello
