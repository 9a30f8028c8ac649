#pragma once

#include "platform/base/Error.h"

namespace tarvello {

/// What the database answered instead of doing as it was asked.
class SqlError : public Error
{
public:
    SqlError(int number, const QString& message)
        : Error(message)
        , m_number(number)
    {
    }

    int number() const { return m_number; }

private:
    int m_number;
};

} // namespace tarvello
