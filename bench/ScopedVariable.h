#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarvello {

/// Sets an environment variable, or unsets it for an empty value, for as long as it lives, and then brings back what
/// it held.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const QString& value);
    ScopedVariable(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    const char* m_name;
    std::optional<QByteArray> m_former;
};

} // namespace tarvello
