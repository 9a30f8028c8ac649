#pragma once

#include "model/dao/AbstractDAO.h"

namespace tarvello {

/// A remote method with its arguments, or an SQL statement with its parameters.
struct Statement
{
    QString text;
    AmfList parameters;
};

/// Carries one request of a data-access object on one transaction, and dispatches its outcome on that object. The
/// store's callbacks keep it alive.
class Delegate : public std::enable_shared_from_this<Delegate>
{
public:
    static constexpr auto NAME = "Delegate"_L1;

    Delegate(AbstractDAO& parent, Txn transaction);
    Delegate(const Delegate&) = delete;
    virtual ~Delegate() = default;

    /// What the outcome will name.
    void setRequest(Ref<BaseVO> entity, DAORequest request);

protected:
    const Ref<BaseVO>& entity() const { return m_entity; }
    const DAORequest& request() const { return m_request; }

    template <class Transaction = DAOTransaction>
    Transaction& transaction() const
    {
        return static_cast<Transaction&>(*m_transaction);
    }

    /// Answers false, and calls `fail` later, when the transaction has not begun or has ended.
    bool admit();
    virtual void fail(const StoreError& error) = 0;
    static StoreError notRunningError() { return {{}, u"The transaction is not running"_s}; }

    void sendEvent(const QString& type, AmfValue result);
    void sendErrorEvent(const StoreError& error);

private:
    QPointer<AbstractDAO> m_parent;
    Txn m_transaction;
    Ref<BaseVO> m_entity;
    DAORequest m_request;
};

} // namespace tarvello
