#pragma once

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "model/proxy/DAOProxy.h"
#include "views/classes/XRAppMediator.h"
#include "views/classes/XRParentViewVC.h"

namespace tarvello {

class TarvelloListVO;

/// The base of the list screens' mediators. It gives the screen its rows, carries out the requests that all list
/// screens make, and turns notifications into redraws. It keeps no state: that is the context's job.
class XRViewMediator : public XRAppMediator
{
public:
    /// `proxyName` names the entity proxy that lists, saves and deletes the screen's records.
    explicit XRViewMediator(XRParentViewVC& screen, const QString& proxyName = {});

    void onRegister() override;
    QStringList listNotificationInterests() const final { return m_reactions.keys(); }
    void handleNotification(const Notification& notification) final;

protected:
    /// Adds a reaction to each of these notifications, after those added before. Call it from the constructor.
    void on(const QStringList& names, const std::function<void(const Notification&)>& reaction);
    void on(const QStringList& names, const std::function<void()>& reaction);

    // The usual reactions.
    void refreshOn(const QStringList& names);
    void itemRefreshedOn(const QStringList& names);
    void ownerRefreshedOn(const QStringList& names);
    void ownerDeletedOn(const QStringList& names);

    void handleViewEvent(const AppEvent& event) override;

    ViewContext& viewContext() const { return listScreen().viewContext(); }
    Ref<BaseVO> viewOwner() const { return listScreen().voOwner(); }
    Ref<BaseVO> viewObject() const { return listScreen().currentObject(); }

    /// Makes the record current and selects it in the model.
    void setViewObject(const Ref<BaseVO>& record);
    DAOProxy& daoProxy() const;

    /// The screen's rows. Asking starts their fetch if one is due.
    virtual Ref<ValueObjectCollection> dataList();

    /// Has the lists beneath a record loaded.
    virtual void selectItem(const Ref<BaseVO>& record);

    /// Gives the screen its rows again, unless it is editing.
    virtual void refresh();

    /// Goes back to the first screen if this one depends on `record`.
    virtual void ownerDeleted(const Ref<BaseVO>& record);
    virtual void ownerRefreshed();
    virtual void itemRefreshed() { listScreen().itemRefreshed(); }
    virtual void itemSaved() { listScreen().updateComplete(); }

    /// Starts an edit of `newDataObject()`, which is saved only by Done.
    virtual void addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner);

    /// Asks first, as does `discardChanges`.
    virtual void deleteItem(const Ref<BaseVO>& record);
    virtual void discardChanges();

    virtual Ref<BaseVO> newDataObject() { return nullptr; }
    virtual void saveDataObject(const Ref<BaseVO>& record) { daoProxy().save(record); }
    virtual void deleteDataObject(const Ref<BaseVO>& record) { daoProxy().deleteItem(record); }

    /// Asks which of `roots` is to hold the record being added. Cancelling gives the add up, unless `cancelled` says
    /// otherwise.
    void chooseDataSource(const QList<Ref<TarvelloListVO>>& roots,
                          const std::function<void(const Ref<TarvelloListVO>&)>& chosen,
                          const std::function<void()>& cancelled = {});

    /// Acts, once, on what a picker handed back.
    virtual void processReturnedObject(const Payload& returned);

private:
    XRParentViewVC& listScreen() const { return static_cast<XRParentViewVC&>(screen()); }
    void followSelections();
    void refreshModel();

    QString m_proxyName;
    QHash<QString, QList<std::function<void(const Notification&)>>> m_reactions;
};

template <class Screen>
using ListMediator = MediatorOf<Screen, XRViewMediator>;

} // namespace tarvello
