#pragma once

#include "model/to/BaseTO.h"
#include "platform/base/Ref.h"

namespace tarvello {

class PricingItemVO;
class ValueObjectCollection;
template <class VO>
class Collection;

/// The base of every record: its identity, its storage bookkeeping and what lists ask of it.
///
/// Records live in `Ref`s and come from their class's `create`, which links them to their owner. Constructors and
/// destructors link and unlink nothing.
class BaseVO : public std::enable_shared_from_this<BaseVO>
{
public:
    static constexpr auto DASH = "-"_L1;
    using PayloadRoot = BaseVO;

    /// The uid is `key`, or "<element name>-<milliseconds>-<counter>" when that is empty.
    explicit BaseVO(QLatin1StringView elementName, const QString& key = {});
    BaseVO(const BaseVO&) = delete;
    BaseVO& operator=(const BaseVO&) = delete;
    virtual ~BaseVO();

    /// Takes the record out of the tree and destroys what it owns. It frees nothing, and a second call does nothing.
    void destroy();
    bool isDestroyed() const { return m_destroyed; }

    virtual QString uid() const { return m_uid; }

    /// Refused with an `Error`, except by users and accounts.
    virtual void setUid(const QString& uid);

    /// The first key of the rights test; "*" means any account.
    virtual QString accountUID() const { return u"*"_s; }
    virtual void setAccountUID(const QString&) {}

    virtual QString description() const { return u"no description"_s; }

    /// The name of the data source at the root of the owner chain; "" outside a tree.
    virtual QString source() const { return {}; }
    virtual bool isLocked() const { return false; }

    /// Child lists loaded before this refresh are stale. An `Error` for a record that owns no lazily loaded list.
    virtual Tick refreshDate() const;

    /// The words that the filter bar searches: upper case, with a space before each.
    virtual QString filterString() const { return {}; }

    /// False hides the record from a filtered list unless "include all" is on.
    virtual bool includeInFilter() const { return true; }

    /// The prices in the order of their effective dates as they stand now.
    Collection<PricingItemVO>& pricelist() const;

    /// The latest price whose effective date has passed, or none.
    Ref<PricingItemVO> currentPrice() const;
    void addPriceItem(const Ref<PricingItemVO>& item);
    void removePriceItem(const Ref<PricingItemVO>& item);

    /// Takes in a fetched record of the class's own transfer type. The uid and the links are left alone.
    virtual void mergeItem(const BaseTO& to);
    virtual Ref<BaseTO> getTO() const;

    /// Marks the record for a fresh save and redraw.
    virtual void reset();

    /// Grows when a reset puts the record's lists back to the start, which outdates the fetches then on their way.
    int listGeneration() const { return m_listGeneration; }

    bool updateRequired = false; ///< Holds changes that a save pass must still write.
    bool itemChanged = true;     ///< Changed since a screen last drew it.
    quint32 version = 0;
    bool isDeleted = false;
    std::optional<Instant> lastUpdated; ///< Unset until stored; a save creates the row while it is unset.
    Instant syncDate = Clock::now();

protected:
    /// The class's share of `destroy()`.
    virtual void unlink() {}

    template <class VO>
    Ref<VO> self(VO* record)
    {
        return Ref<VO>(shared_from_this(), record);
    }

    /// A new transfer record with the base fields filled.
    template <class TO>
    Ref<TO> newTO() const
    {
        auto to = std::make_shared<TO>();
        to->uid = uid();
        to->version = version;
        to->isDeleted = isDeleted;
        to->lastUpdated = lastUpdated;
        to->syncDate = syncDate;
        return to;
    }

    /// Changes one of this record's child lists, which counts as a change of the record.
    void addChild(ValueObjectCollection& list, const Ref<BaseVO>& child);
    void removeChild(ValueObjectCollection& list, const Ref<BaseVO>& child);

    /// Stores a field that the screens show.
    template <class Field, class Value>
    void change(Field& field, Value&& value)
    {
        field = std::forward<Value>(value);
        itemChanged = true;
    }

    void outdateFetches() { ++m_listGeneration; }
    void assignUid(const QString& uid) { m_uid = uid; }

private:
    Collection<PricingItemVO>& prices() const;

    static inline quint64 uidRuntimeSequence = 0;

    QString m_uid;
    int m_listGeneration = 0;
    bool m_destroyed = false;
    mutable std::unique_ptr<Collection<PricingItemVO>> m_pricelist;
};

/// The transfer record of `record` as its own type.
template <class VO>
typename VO::TO transferOf(const VO& record)
{
    return dynamic_cast<const typename VO::TO&>(*record.getTO());
}

/// The value of a `<owner>_uid` field: unset for no record.
inline OptionalText uidOf(const Ref<BaseVO>& record)
{
    return record ? OptionalText(record->uid()) : std::nullopt;
}

/// Whether both exist and stand for the same stored row, which two objects may do after a reload.
inline bool sameRecord(const Ref<BaseVO>& a, const Ref<BaseVO>& b)
{
    return a && b && (a == b || a->uid() == b->uid());
}

} // namespace tarvello
