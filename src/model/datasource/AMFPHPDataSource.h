#pragma once

#include "model/datasource/AppDataSource.h"
#include "model/delegate/WritesUnderWay.h"

#include <chrono>

namespace tarvello {

class AMFPHPDAOTransaction;

/// The remote service as a data source. It reports open at once, whether or not the service can be reached.
class AMFPHPDataSource : public AppDataSource
{
public:
    static constexpr auto NAME = "AMFPHPDataSource"_L1;

    AMFPHPDataSource(QString name, QString url, QString version);
    ~AMFPHPDataSource() override;

    bool isLocal() const override { return false; }
    bool isConnected() const override;
    Txn transaction() const override;
    void open() override;
    Txn bindTransaction(const QString& name) override;
    void clearTokens() override;

    QString refresh_token;

    /// How long the service may stay silent before a call fails, on this source's connections from now on.
    void setCallTimeout(std::chrono::milliseconds timeout);

private:
    Ref<AMFPHPDAOTransaction> bind(const QString& name);

    QString m_url;
    Ref<AMFPHPDAOTransaction> m_transaction;
    std::vector<std::weak_ptr<AMFPHPDAOTransaction>> m_bound;
    std::optional<std::chrono::milliseconds> m_callTimeout;
    Ref<WritesUnderWay> m_writes = std::make_shared<WritesUnderWay>();
};

} // namespace tarvello
