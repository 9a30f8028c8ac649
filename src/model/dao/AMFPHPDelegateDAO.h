#pragma once

#include "model/dao/DelegateDAO.h"

namespace tarvello {

class AMFPHPDataSource;

/// The base of the remote data-access objects: the five calls that every service takes, each with one transfer record.
class AMFPHPDelegateDAO : public DelegateDAO
{
public:
    void selectAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;
    void update(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    void create(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    void erase(const Ref<BaseVO>& value, const Txn& txn = nullptr) override;
    void eraseAll(const Ref<BaseVO>& owner, const Txn& txn = nullptr) override;

    /// The source's version prefix followed by the service, as in "v1/MeetService".
    QString serviceName() const { return m_serviceName; }

protected:
    AMFPHPDelegateDAO(AMFPHPDataSource& dataSource, QString name, const QString& service);

    /// A transfer record as it travels.
    virtual AmfValue toWire(const BaseTO& to) const = 0;
    AmfValue argument(const Ref<BaseVO>& record) const;

    QString callName(const char* method) const { return m_serviceName + '/' + QLatin1StringView(method); }

    /// Calls `method` with `key`, for rows that belong to `owner`.
    void fetchBy(const char* method, const Ref<BaseVO>& key, const Ref<BaseVO>& owner, const Txn& txn);

    /// Calls `method` with `record` as it stands.
    void write(const char* method, const Ref<BaseVO>& record, const Txn& txn);

    /// Calls "updateStatus" with `record`, whose status is what the write carries.
    void writeStatus(const Ref<BaseVO>& record, const Txn& txn);

private:
    Ref<SelectDelegate> selectDelegate(const Txn& transaction) override;
    Ref<UpdateDelegate> updateDelegate(const Txn& transaction) override;
    void save(const char* method, const Ref<BaseVO>& value, const Txn& txn);

    QString m_serviceName;
};

} // namespace tarvello
