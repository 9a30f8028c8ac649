#pragma once

#include "model/dao/AbstractDAO.h"
#include "model/events/ModelErrorEvent.h"
#include "model/events/ModelEvent.h"
#include "model/proxy/SourceBoundProxy.h"
#include "model/vo/ValueObjectCollection.h"

#include <QSet>

namespace tarvello {

/// The base of the entity proxies, through which one kind of record is reached on every data source. It fetches lists
/// when they are due, merges the rows by uid and announces each change as the entity's plural followed by "refreshed",
/// "saved" or "deleted". A failure that the store reports becomes "applicationerror".
///
/// A fetch may bring only the rows that changed, so only a row flagged deleted removes a record.
class DAOProxy : public SourceBoundProxy
{
public:
    static constexpr auto NAME = "DAOProxy"_L1;

    /// The sources themselves, for a picker.
    QList<Ref<AppDataSource>> dataSourceNames() const { return datasources(); }

    /// The owner's live list, whose rows are asked for first when it is due; "refreshed" follows, with the owner.
    /// None when the owner has no list of this kind.
    virtual Ref<ValueObjectCollection> getList(const Ref<BaseVO>& owner = nullptr, const Txn& txn = nullptr);

    /// Creates or updates; "saved" follows. Raises an `Error` when the record's source cannot store it.
    virtual void save(const Ref<BaseVO>& item, const Txn& txn = nullptr);

    /// Erases the record and destroys it at once. The store's confirmation is "saved" too.
    virtual void deleteItem(const Ref<BaseVO>& item, const Txn& txn = nullptr);

    /// The owner's record of that uid, or a new, empty one that a later row fills.
    Ref<BaseVO> injectItemUID(const QString& uid, const Ref<BaseVO>& owner);

protected:
    using Rows = QList<Ref<BaseTO>>;
    using Records = QList<Ref<BaseVO>>;

    /// `notify` is the entity's plural.
    DAOProxy(QString name, QString notify, QString daoName);

    void attach(AppDataSource& ds) override;
    void detach(AppDataSource& ds) override;

    Ref<AbstractDAO> getDAO(const AppDataSource& ds) const { return ds.getDAO(m_daoName); }

    /// The data-access object on the record's source. Raises an `Error` when there is none.
    template <class DAO = AbstractDAO>
    DAO& daoOf(const Ref<BaseVO>& record) const
    {
        const auto ds = required(getDataSource(required(record, "The record")->source()), "The data source");
        return *required(as<DAO>(getDAO(*ds)), "The data-access object");
    }

    /// The owner's list of this proxy's records; null for an owner of another kind.
    virtual ValueObjectCollection* listOf(const Ref<BaseVO>& owner) const;
    virtual Ref<BaseVO> createItem(const QString& uid, const Ref<BaseVO>& owner) const;

    /// Nothing is fetched for an owner, or merged into it, that is not part of a source's tree.
    virtual bool isInTree(const Ref<BaseVO>& owner) const;

    /// Asks for the rows of the owner's list.
    virtual void fetch(const Ref<BaseVO>& owner, const Txn& txn);

    /// Merges the rows in order, and answers the records that they destroyed.
    virtual Records processList(const Rows& rows, const Ref<BaseVO>& owner);

    /// Destroys, after a merge, the records that the answer shows to be gone although no row says so, and answers them.
    virtual Records dropUnlisted(const Rows& /*rows*/, const Ref<BaseVO>& /*owner*/, const DAORequest& /*request*/)
    {
        return {};
    }

    /// Answers the record that the row destroyed, if any. A tombstone for an unknown record changes nothing.
    virtual Ref<BaseVO> processRow(const BaseTO& row, const Ref<BaseVO>& owner);

    /// The owner's record of the row, found or made, with the row merged into it; destroyed for a tombstone.
    Ref<BaseVO> mergeRow(const BaseTO& row, const Ref<BaseVO>& owner);

    /// Ends a fetch. `syncDate` is that of its newest row, and is unset when the fetch failed.
    virtual void endFetch(const Ref<BaseVO>& owner, const DAORequest& request, std::optional<Instant> syncDate);
    static void setLoaded(ValueObjectCollection& list, std::optional<Instant> syncDate);

    virtual void processSelect(const ModelEvent& event);
    virtual void processUpdate(const ModelEvent& event);
    virtual void processDelete(const ModelEvent& event);
    virtual void processError(const ModelErrorEvent& event);

    /// Whether the store refused, for good, a write made outside a command because the device's copy is behind what
    /// it holds: another device changed or deleted the record since this one read it, or it was never stored.
    static bool isRefusedAsBehind(const ModelErrorEvent& refusal);

    /// Whether the store answered no to a write made outside a command, for whatever reason: a copy behind what it
    /// holds, a right or a lock that forbids it, or a failure of its own. A lost connection is no answer.
    static bool isRefused(const ModelErrorEvent& refusal);

    /// Whether such a refusal calls for what the write touched to be read again. A write of check-in flags alone needs
    /// nothing read, as the flags go back by themselves, and so do members refused for a right or a lock. A status is
    /// worked out again from what is read, and written again where it differs, so a status write that a right forbids,
    /// or that the store failed, which it answers the same way each time, is not read again: it would be refused again
    /// after every reading. A copy behind what is stored, and a status refused for a lock, are read again, as what is
    /// read puts them level: nothing locked writes a status.
    static bool isToBeReadAgain(const ModelErrorEvent& refusal);

    /// After a refusal: reads again from the store what the refused write changed in memory, so that the screens end
    /// on what is stored, and a deleted record comes back. The base asks for the list that holds the record
    /// (`ownerOf`) again whole, since a fetch would bring only the rows that changed. `processError` calls it for every
    /// error, and the base reads nothing unless `isToBeReadAgain`.
    virtual void reloadAfterRefusal(const ModelErrorEvent& refusal);

    /// The record whose list of this proxy's kind holds `record`; none in the base, which then reads nothing again.
    virtual Ref<BaseVO> ownerOf(const Ref<BaseVO>& /*record*/) const { return nullptr; }

    void sendDAONotification(const QString& action, const Ref<BaseVO>& entity) const;

    /// Runs `work`. An error that it raises becomes "applicationerror" in the name of `operation`, and false.
    bool attempt(const char* operation, const std::function<void()>& work) const;

    /// Joins the rows of each record, which come one per member, into the first of them.
    template <class TO>
    static Rows joinMembers(const Rows& rows)
    {
        Rows joined;
        QHash<QString, TO*> firstByUid;
        for (const auto& row : rows) {
            auto& to = dynamic_cast<TO&>(*row);
            if (TO*& first = firstByUid[to.uid]) {
                first->members.append(to.members);
            } else {
                first = &to;
                joined.append(row);
            }
        }
        return joined;
    }

    /// Asks for the owner's list from its start, or once the fetch on its way is answered.
    void fetchWhole(const Ref<BaseVO>& owner);

private:
    Records merge(const ModelEvent& answer);

    void fetchWholeIfDue(const Ref<BaseVO>& owner);

    QString m_notify;
    QString m_daoName;
    QSet<QString> m_wholeFetchDue; ///< Owners, by uid, whose list is to be read whole once its fetch is answered.
};

} // namespace tarvello
