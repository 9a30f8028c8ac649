/*
 * Turns each data-access request into a remote call whose one argument is a record in its wire
 * form. Fetches and plain writes go straight to the base class, which makes a delegate and runs
 * it. Updates and creations take a longer way through `save`, because the record has to be stamped
 * before its argument is made.
 */
#include "model/dao/AMFPHPDelegateDAO.h"

#include "model/datasource/AMFPHPDataSource.h"
#include "model/delegate/AMFPHPDelegates.h"
#include "platform/base/Error.h"

namespace tarvello {

// With the prefix "v1/" and the service "MeetService" the name is "v1/MeetService", and
// `callName("GetAll")` gives "v1/MeetService/GetAll". The prefix must bring its own slash, as none
// is added here.
AMFPHPDelegateDAO::AMFPHPDelegateDAO(AMFPHPDataSource& dataSource, QString name, const QString& service)
    : DelegateDAO(dataSource, std::move(name))
    , m_serviceName(dataSource.version() + service)
{
}

void AMFPHPDelegateDAO::selectAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    // The owner is both the argument and the record to which the fetched rows belong.
    executeSelect(owner, callName("GetAll"), {argument(owner)}, txn);
}

void AMFPHPDelegateDAO::update(const Ref<BaseVO>& value, const Txn& txn)
{
    save("Update", value, txn);
}

void AMFPHPDelegateDAO::create(const Ref<BaseVO>& value, const Txn& txn)
{
    save("Create", value, txn);
}

void AMFPHPDelegateDAO::erase(const Ref<BaseVO>& value, const Txn& txn)
{
    // An erase goes through `write`, so the record is sent without a new stamp.
    write("Delete", value, txn);
}

void AMFPHPDelegateDAO::eraseAll(const Ref<BaseVO>& owner, const Txn& txn)
{
    write("DeleteAll", owner, txn);
}

AmfValue AMFPHPDelegateDAO::argument(const Ref<BaseVO>& record) const
{
    return toWire(*required(record, "The record")->getTO());
}

void AMFPHPDelegateDAO::fetchBy(const char* method, const Ref<BaseVO>& key, const Ref<BaseVO>& owner, const Txn& txn)
{
    executeSelectBy(key, owner, callName(method), {argument(key)}, txn);
}

void AMFPHPDelegateDAO::write(const char* method, const Ref<BaseVO>& record, const Txn& txn)
{
    executeUpdate(record, callName(method), {argument(record)}, txn);
}

void AMFPHPDelegateDAO::writeStatus(const Ref<BaseVO>& record, const Txn& txn)
{
    // Marked as `Status`, the request records no check-in flag, which `startUpdate` notes only for
    // a record saved whole.
    executeUpdate(record, callName("updateStatus"), {argument(record)}, txn, DAORequest::Status);
}

Ref<SelectDelegate> AMFPHPDelegateDAO::selectDelegate(const Txn& transaction)
{
    return std::make_shared<AMFPHPSelectDelegate>(*this, transaction);
}

Ref<UpdateDelegate> AMFPHPDelegateDAO::updateDelegate(const Txn& transaction)
{
    return std::make_shared<AMFPHPUpdateDelegate>(*this, transaction);
}

void AMFPHPDelegateDAO::save(const char* method, const Ref<BaseVO>& value, const Txn& txn)
{
    const auto delegate = startUpdate(value, txn);
    // Must come before `argument`, which reads the record at once. In the other order the service
    // would receive the previous `lastUpdated`.
    delegate->stamp(value);
    delegate->setStatement(callName(method), {argument(value)});
    delegate->execute();
}

} // namespace tarvello
