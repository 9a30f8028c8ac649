#pragma once

#include "model/connection/RemoteConnection.h"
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

private:
    void openDefault() override;
    void ask(Step step, Answer answer) override;
    void connectionLost(const ModelErrorEvent& error);

    QString m_url;
    QString m_service;
    AMFPHPConnection m_connection;
};

} // namespace tarvello
