#include "model/dao/DelegateDAO.h"

#include "model/datasource/BaseDataSource.h"
#include "platform/base/Error.h"

namespace tarvello {

void DelegateDAO::executeSelect(const Ref<BaseVO>& owner, const QString& text, AmfList parameters, const Txn& txn)
{
    executeSelectBy(nullptr, owner, text, std::move(parameters), txn);
}

void DelegateDAO::executeSelectBy(const Ref<BaseVO>& key, const Ref<BaseVO>& owner, const QString& text,
                                  AmfList parameters, const Txn& txn)
{
    const auto delegate = selectDelegate(transactionFor(txn));
    delegate->setRequest(
        owner, {key ? DAORequest::FetchBy : DAORequest::FetchAll, key, valueOf(owner, &BaseVO::listGeneration)});
    delegate->execute({text, std::move(parameters)});
}

void DelegateDAO::executeUpdate(const Ref<BaseVO>& entity, const QString& text, AmfList parameters, const Txn& txn)
{
    const auto delegate = startUpdate(entity, txn);
    delegate->setStatement(text, std::move(parameters));
    delegate->execute();
}

Ref<UpdateDelegate> DelegateDAO::startUpdate(const Ref<BaseVO>& entity, const Txn& txn)
{
    const Txn transaction = transactionFor(txn);
    auto delegate = updateDelegate(transaction);
    delegate->setRequest(required(entity, "The record"), {DAORequest::Write, nullptr, 0, !transaction->isDefault()});
    return delegate;
}

Txn DelegateDAO::transactionFor(const Txn& txn) const
{
    if (txn && txn->belongsTo(dataSource()))
        return txn;
    return required(dataSource().transaction(), "The data source's connection");
}

} // namespace tarvello
