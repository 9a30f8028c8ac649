#pragma once

#include "model/events/DAORequest.h"
#include "platform/amf/AmfValue.h"
#include "platform/events/Event.h"

namespace tarvello {

/// A result of a data source, a data-access object or a transaction.
class ModelEvent : public Event
{
public:
    static constexpr auto DAO_GET = "daoget"_L1;
    static constexpr auto DAO_UPDATE = "daoupdate"_L1; ///< Also confirms an erase.
    static constexpr auto DAO_STATUS_UPDATE = "daostatusupdate"_L1;
    static constexpr auto DAO_DELETE = "daodelete"_L1;
    static constexpr auto DAO_BATCH = "daobatch"_L1;
    static constexpr auto TRANSACTION_OPEN = "transactionopen"_L1;
    static constexpr auto TRANSACTION_BEGIN = "transactionbegin"_L1;
    static constexpr auto TRANSACTION_COMMIT = "transactioncommit"_L1;
    static constexpr auto TRANSACTION_ROLLBACK = "transactionrollback"_L1;
    static constexpr auto TRANSACTION_CHECKPOINT = "transactioncheckpoint"_L1;
    static constexpr auto TRANSACTION_READY = "transactionready"_L1;
    static constexpr auto DATABASE_OPEN = "databaseopen"_L1;
    static constexpr auto REMOTE_ERROR = "remoteerror"_L1;

    explicit ModelEvent(QString type, Ref<BaseVO> item = nullptr, AmfValue result = {}, DAORequest request = {})
        : Event(std::move(type))
        , item(std::move(item))
        , result(std::move(result))
        , request(std::move(request))
    {
    }

    Ref<BaseVO> item;

    /// The rows of a fetch (`result.list()`), or the replies of a remote write that were not versions.
    AmfValue result;
    DAORequest request;
};

} // namespace tarvello
