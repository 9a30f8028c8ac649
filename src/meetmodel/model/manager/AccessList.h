#pragma once

#include "platform/base/Text.h"

#include <QHash>
#include <QSet>

namespace tarvello {

/// The rights of one login, as paths of account, item and function. Any of the three may be "*".
class AccessList
{
public:
    static constexpr auto ANY = "*"_L1;

    /// Every list allows everything on the records of this device's own databases.
    AccessList();

    void grant(const QString& account, const QString& item, const QString& function);

    /// Each level falls back to "*" only within the entry chosen above it: rights given for one meet take the place of
    /// those given for all the meets of its account.
    bool allows(const QString& account, const QString& item, const QString& function) const;

private:
    QHash<QString, QHash<QString, QSet<QString>>> m_paths;
};

} // namespace tarvello
