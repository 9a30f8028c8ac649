#pragma once

#include "platform/mvc/Notifier.h"

namespace tarvello {

/// A part of the model that others find in the facade by name.
class Proxy : public Notifier
{
public:
    explicit Proxy(QString name)
        : m_name(std::move(name))
    {
    }

    const QString& proxyName() const { return m_name; }

    virtual void onRegister() {}
    virtual void onRemove() {}

private:
    QString m_name;
};

} // namespace tarvello
