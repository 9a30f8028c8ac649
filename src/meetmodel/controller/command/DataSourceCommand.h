#pragma once

#include "model/datasource/AppDataSource.h"
#include "platform/mvc/Command.h"

namespace tarvello {

/// A command that waits for data sources to report "databaseopen" or "databaseerror". It lives until all have.
class DataSourceCommand : public Command
{
protected:
    /// Called before the source is asked, since it may report inside the call.
    void awaitReport(const Ref<AppDataSource>& source);

    virtual void opened(const Ref<AppDataSource>& source) = 0;
    virtual void failed(const Ref<AppDataSource>& source, const ModelErrorEvent& error) = 0;

    /// Tells the user "<what> <source>: <the store's message>".
    void reportFailure(const QString& what, const AppDataSource& source, const ModelErrorEvent& error) const;

private:
    Ref<AppDataSource> stopAwaiting(const Event& report);

    QList<Ref<AppDataSource>> m_awaited;
    QList<Ref<AppDataSource>> m_reported; ///< Keeps a source that nobody else wants alive while it is still reporting.
};

} // namespace tarvello
