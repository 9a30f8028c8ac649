#pragma once

#include "platform/mvc/Notifier.h"

#include <functional>
#include <memory>
#include <vector>

namespace tarvello {

/// Serves one notification. The facade makes a new one each time and deletes it, later, once it has finished.
class Command : public Notifier
{
public:
    using Factory = std::function<std::unique_ptr<Command>()>;

    virtual void execute(const Notification& notification) = 0;

protected:
    /// Called inside `execute` by a command that waits for answers: it then lives until it calls `finish()`.
    void keepAlive() { m_waiting = true; }
    void finish() { deleteLater(); }

private:
    friend class Facade;
    bool m_waiting = false;
};

/// Runs its sub-commands in order, each with the same notification.
class MacroCommand : public Command
{
public:
    void execute(const Notification& notification) override;

protected:
    template <class C>
    void addSubCommand()
    {
        m_subCommands.push_back([] { return std::make_unique<C>(); });
    }

private:
    std::vector<Factory> m_subCommands;
};

} // namespace tarvello
