#pragma once

#include "model/interfaces/IDataSource.h"
#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class SecurityDAO;

/// One store of records. Every call returns without waiting for the store; its outcome arrives as an event.
class BaseDataSource : public QObject, public EventDispatcher, public IDataSource
{
public:
    using PayloadRoot = BaseDataSource;

    QString name() const override { return m_name; }

    /// The prefix of the remote service names.
    QString version() const { return m_version; }

    /// Whether the store is a database on this device.
    virtual bool isLocal() const = 0;
    virtual bool isConnected() const = 0;

    /// Carries every request made without a named transaction. None before `open`.
    virtual Txn transaction() const = 0;

    /// Makes the source usable and reports "databaseopen" or "databaseerror", possibly before it returns.
    virtual void open() = 0;

    /// A new transaction with a connection of its own, not yet begun.
    virtual Txn bindTransaction(const QString& name) = 0;

    /// Empties a local database and reports as `open` does. The remote source does nothing and reports nothing.
    virtual void recreateDB() {}

    void sendEvent(const QString& type);
    void sendErrorEvent(const QString& type, const QString& code = {}, const QString& message = {});

    Ref<SecurityDAO> securityDAO;

    /// Sees the call name or first statement of every request but a rollback, and answers what goes to the store in
    /// its place. With it a test can count requests, or have the store refuse one.
    std::function<QString(const QString& request)> requestFilter;

protected:
    explicit BaseDataSource(QString name, QString version = {});

private:
    QString m_name;
    QString m_version;
};

} // namespace tarvello
