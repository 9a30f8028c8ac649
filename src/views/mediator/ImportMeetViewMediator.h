#pragma once

#include "meetmodel/model/context/ImportContextProxy.h"
#include "views/classes/XRAppMediator.h"
#include "views/component/ImportMeetViewVC.h"

namespace tarvello {

/// Drives the import commands, and holds the records back until every list that they are looked up in is loaded. Where
/// the import stands is kept in its context alone, since it goes on while no screen is listening.
class ImportMeetViewMediator : public MediatorOf<ImportMeetViewVC>
{
public:
    static constexpr auto NAME = "ImportMeetViewMediator"_L1;

    using MediatorOf::MediatorOf;

    void onRegister() override;
    QStringList listNotificationInterests() const override;
    void handleNotification(const Notification& notification) override;

protected:
    void handleViewEvent(const AppEvent& event) override;

private:
    /// Asked for anew each time: a cancel during the reading removes it.
    Ref<ImportContextProxy> context() const { return ImportContextProxy::forMeet(facade(), view().meet()); }

    void setMode(const QString& mode) const;
    void followContext() const;
    void matchFields();
    void cancel() const;
    void loadData();

    /// Asks for the lists that are due, and answers whether all are loaded.
    bool loadLists(const Ref<MeetVO>& meet) const;

    bool m_running = false;
};

} // namespace tarvello
