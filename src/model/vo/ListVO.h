#pragma once

#include "model/interfaces/IDataSource.h"
#include "model/vo/BaseVO.h"

namespace tarvello {

/// The root of one data source's tree of records.
class ListVO : public BaseVO
{
public:
    static constexpr auto NAME = "List"_L1;

    ListVO(QLatin1StringView name, IDataSource& dataSource);

    QString source() const override { return m_source; }

    /// The data source owns its root, so this holds for as long as the source does.
    IDataSource& dataSource() const { return m_dataSource; }

    QString accountUID() const override { return m_accountUID; }

    /// Another account resets the root.
    void setAccountUID(const QString& accountUID) override;

private:
    IDataSource& m_dataSource;
    QString m_source;
    QString m_accountUID;
};

} // namespace tarvello
