#pragma once

#include <QString>

namespace tarvello {

/// What a tree of records knows of the store it came from.
class IDataSource
{
public:
    virtual ~IDataSource() = default;
    virtual QString name() const = 0;
};

} // namespace tarvello
