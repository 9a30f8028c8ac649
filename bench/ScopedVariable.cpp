/*
 * Swaps an environment variable for the lifetime of an object.
 */
#include "ScopedVariable.h"

namespace tarvello {

ScopedVariable::ScopedVariable(const char* name, const QString& value)
    : m_name(name)
{
    // Keeps a variable that was unset apart from one set to nothing.
    if (qEnvironmentVariableIsSet(name))
        m_former = qgetenv(name);
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value.toLocal8Bit());
}

ScopedVariable::~ScopedVariable()
{
    if (m_former)
        qputenv(m_name, *m_former);
    else
        qunsetenv(m_name);
}

} // namespace tarvello
