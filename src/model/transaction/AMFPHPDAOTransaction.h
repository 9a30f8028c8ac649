#pragma once

#include "model/connection/RemoteConnection.h"
#include "model/delegate/WritesUnderWay.h"
#include "model/transaction/DAOTransaction.h"

namespace tarvello {

/// A transaction of the remote service, which knows it by its connection.
class AMFPHPDAOTransaction : public DAOTransaction
{
public:
    static constexpr auto NAME = "AMFPHPDAOTransaction"_L1;

    AMFPHPDAOTransaction(BaseDataSource& dataSource, const QString& name, QString url);

    AMFPHPConnection& connection() { return m_connection; }
    QString url() const { return m_url; }

    /// The device's whole writes under way, which every transaction of one data source shares.
    WritesUnderWay& writesUnderWay() { return *m_writes; }
    void shareWritesUnderWay(Ref<WritesUnderWay> writes) { m_writes = std::move(writes); }

private:
    void openDefault() override;
    void ask(Step step, Answer answer) override;
    void connectionLost(const ModelErrorEvent& error);

    QString m_url;
    QString m_service;
    AMFPHPConnection m_connection;
    Ref<WritesUnderWay> m_writes = std::make_shared<WritesUnderWay>();
};

} // namespace tarvello
