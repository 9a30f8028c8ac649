#pragma once

#include "model/events/DAORequest.h"
#include "platform/events/Event.h"

namespace tarvello {

/// Why a store did not do what it was asked: a fault's code and text, or an error's number and message.
struct StoreError
{
    QString code;
    QString message;
    bool refused = false; ///< The store has answered no, which is final; a lost connection is not.
};

/// A failure of a data source, a data-access object, a transaction or a connection. No code or no message reads "".
class ModelErrorEvent : public Event
{
public:
    static constexpr auto DAO_ERROR = "daoerror"_L1;
    static constexpr auto DATABASE_ERROR = "databaseerror"_L1;
    static constexpr auto TRANSACTION_ERROR = "transactionerror"_L1;
    static constexpr auto CONNECTION_ERROR = "connectionerror"_L1;

    explicit ModelErrorEvent(QString type, Ref<BaseVO> item = nullptr, QString code = {}, QString message = {},
                             DAORequest request = {}, bool refused = false)
        : Event(std::move(type))
        , item(std::move(item))
        , code(std::move(code))
        , message(std::move(message))
        , request(std::move(request))
        , refused(refused)
    {
    }

    Ref<BaseVO> item;
    QString code;
    QString message;
    DAORequest request;
    bool refused;
};

} // namespace tarvello
