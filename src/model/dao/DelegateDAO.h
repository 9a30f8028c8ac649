#pragma once

#include "model/dao/AbstractDAO.h"
#include "model/delegate/SelectDelegate.h"
#include "model/delegate/UpdateDelegate.h"

namespace tarvello {

/// A data-access object that runs each request through a new delegate. The delegate is bound to the transaction given
/// or, when that is none or another source's, to the default one.
class DelegateDAO : public AbstractDAO
{
protected:
    using AbstractDAO::AbstractDAO;

    virtual Ref<SelectDelegate> selectDelegate(const Txn& transaction) = 0;
    virtual Ref<UpdateDelegate> updateDelegate(const Txn& transaction) = 0;

    void executeSelect(const Ref<BaseVO>& owner, const QString& text, AmfList parameters, const Txn& txn);

    /// A fetch by the record `key` whose rows belong to `owner`.
    void executeSelectBy(const Ref<BaseVO>& key, const Ref<BaseVO>& owner, const QString& text, AmfList parameters,
                         const Txn& txn);

    void executeUpdate(const Ref<BaseVO>& entity, const QString& text, AmfList parameters, const Txn& txn,
                       DAORequest::Carries carries = DAORequest::Whole);

    /// A delegate to fill with the statements of one request, whose answer names `entity`.
    Ref<UpdateDelegate> startUpdate(const Ref<BaseVO>& entity, const Txn& txn,
                                    DAORequest::Carries carries = DAORequest::Whole);

private:
    Txn transactionFor(const Txn& txn) const;
};

} // namespace tarvello
