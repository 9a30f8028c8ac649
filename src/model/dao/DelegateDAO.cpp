/*
 * Runs each fetch or write through a delegate made for it alone. The delegate is bound to a
 * transaction, told what is being asked and for which record, and then given its text and
 * parameters to execute. Subclasses supply the delegates, and may use `startUpdate` to prepare a
 * write themselves before executing it.
 */
#include "model/dao/DelegateDAO.h"

#include "model/datasource/BaseDataSource.h"
#include "model/vo/CheckInFlag.h"
#include "platform/base/Error.h"

namespace tarvello {

void DelegateDAO::executeSelect(const Ref<BaseVO>& owner, const QString& text, AmfList parameters, const Txn& txn)
{
    // Without a key, the request becomes a `FetchAll`.
    executeSelectBy(nullptr, owner, text, std::move(parameters), txn);
}

void DelegateDAO::executeSelectBy(const Ref<BaseVO>& key, const Ref<BaseVO>& owner, const QString& text,
                                  AmfList parameters, const Txn& txn)
{
    const auto delegate = selectDelegate(transactionFor(txn));
    // The owner's list generation is read now, when the request is made, and not when the answer
    // arrives.
    delegate->setRequest(
        owner, {key ? DAORequest::FetchBy : DAORequest::FetchAll, key, valueOf(owner, &BaseVO::listGeneration)});
    delegate->execute({text, std::move(parameters)});
}

void DelegateDAO::executeUpdate(const Ref<BaseVO>& entity, const QString& text, AmfList parameters, const Txn& txn,
                                DAORequest::Carries carries)
{
    const auto delegate = startUpdate(entity, txn, carries);
    delegate->setStatement(text, std::move(parameters));
    delegate->execute();
}

Ref<UpdateDelegate> DelegateDAO::startUpdate(const Ref<BaseVO>& entity, const Txn& txn, DAORequest::Carries carries)
{
    const Txn transaction = transactionFor(txn);
    auto delegate = updateDelegate(transaction);
    // `ofCommand` is true for a transaction other than the source's default one.
    DAORequest request{.kind = DAORequest::Write, .ofCommand = !transaction->isDefault(), .carries = carries};
    // A record saved whole carries its check-in flag as it stands now; a tap meanwhile does not change what is stored.
    if (const auto* flag = dynamic_cast<const CheckInFlag*>(required(entity, "The record").get());
        flag && carries == DAORequest::Whole)
        request.checkInsSent = {flag->checkedIn};
    // The request is complete before the delegate is handed out, so the caller has only to set
    // statements and execute.
    delegate->setRequest(entity, std::move(request));
    return delegate;
}

Txn DelegateDAO::transactionFor(const Txn& txn) const
{
    // A caller may thus pass one transaction to objects of several sources. On a source it does
    // not belong to, the request runs on the default transaction and is not covered by the one
    // passed.
    if (txn && txn->belongsTo(dataSource()))
        return txn;
    return required(dataSource().transaction(), "The data source's connection");
}

} // namespace tarvello
