#pragma once

#include "model/vo/BaseVO.h"
#include "platform/collections/ListView.h"

#include <unordered_map>

namespace tarvello {

using RecordList = ObservableList<Ref<BaseVO>>;
using RecordView = ListView<Ref<BaseVO>>;

extern template class ObservableList<Ref<BaseVO>>;
extern template class ListView<Ref<BaseVO>>;

/// A list of records that holds each uid once, finds a record by uid at once and knows whether it needs fetching.
/// Code that knows the kind of record uses `Collection<VO>`.
class ValueObjectCollection : public RecordView
{
public:
    static constexpr auto XNOT_LOADED = "notloaded"_L1;
    static constexpr auto XLOADED = "loaded"_L1;
    static constexpr auto XLOADING = "loading"_L1;
    using PayloadRoot = ValueObjectCollection;

    /// Ignores a record whose uid is already here; merges rely on that.
    void addItemAt(const Ref<BaseVO>& item, int index) override;

    /// Also finds a record that the filter hides.
    Ref<BaseVO> getByUID(const QString& uid) const;

    /// The record with the uid of `item`; without one, the first record.
    Ref<BaseVO> getItem(const Ref<BaseVO>& item = nullptr) const;

    /// Names the number by which `resequence()` orders the underlying list, and orders it.
    void setSequence(std::function<int(const BaseVO&)> number);

    /// Records with the same number keep their order. No change notice is sent.
    void resequence();

    /// Whether the list must be fetched: it never was, or it was before `refreshDate`, and no fetch is pending.
    bool load(Tick refreshDate) const;

    bool loaded() const { return m_state == XLOADED; }
    void setLoaded(bool loaded);
    bool loading() const { return m_state == XLOADING; }

    /// False is ignored: a fetch ends through `setLoaded`.
    void setLoading(bool loading);
    /// When the list was last marked loaded, in the run's own order, which no change of the wall clock disturbs.
    Tick loadDate() const { return m_loadDate; }

    /// Back to how it was built: empty, not loaded, never synchronised.
    void clear();

    /// Destroys every record, hidden ones too, the last first.
    void destroyAll();

    /// The time of the newest row fetched; the next fetch asks only for what changed since.
    Instant syncDate = EPOCH;

protected:
    void follow(Change::Kind kind, const Ref<BaseVO>& item) override;

private:
    std::unordered_map<QString, Ref<BaseVO>> m_index;
    std::function<int(const BaseVO&)> m_sequence;
    QLatin1StringView m_state = XNOT_LOADED;
    Tick m_loadDate = Tick::NEVER;
};

/// A reference to one of `owner`'s lists that keeps the owner alive.
inline Ref<ValueObjectCollection> shareList(const Ref<BaseVO>& owner, ValueObjectCollection& list)
{
    return {owner, &list};
}

} // namespace tarvello
