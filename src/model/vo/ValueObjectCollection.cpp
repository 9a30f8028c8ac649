/*
 * Keeps an index by uid beside an observable list, together with a load state and an optional
 * numeric order. Changes to the list arrive in `follow()`, which corrects the index before it
 * passes the change to the base view. `addItemAt()` asks that same index whether a uid is taken.
 */
#include "model/vo/ValueObjectCollection.h"

namespace tarvello {

template class ObservableList<Ref<BaseVO>>;
template class ListView<Ref<BaseVO>>;

void ValueObjectCollection::addItemAt(const Ref<BaseVO>& item, int index)
{
    // A destroyed record pins its owners, so letting it back into a list would tie a knot that is never freed.
    if (item && !item->isDestroyed() && !m_index.contains(item->uid()))
        RecordView::addItemAt(item, index);
}

Ref<BaseVO> ValueObjectCollection::getByUID(const QString& uid) const
{
    const auto found = m_index.find(uid);
    return found == m_index.end() ? nullptr : found->second;
}

Ref<BaseVO> ValueObjectCollection::getItem(const Ref<BaseVO>& item) const
{
    return item ? getByUID(item->uid()) : getItemAt(0);
}

void ValueObjectCollection::setSequence(std::function<int(const BaseVO&)> number)
{
    m_sequence = std::move(number);
    resequence();
}

void ValueObjectCollection::resequence()
{
    const auto before = [this](const Ref<BaseVO>& a, const Ref<BaseVO>& b) { return m_sequence(*a) < m_sequence(*b); };
    auto records = list()->items();
    // The empty function is tested first, because calling it from `before` would throw. A list
    // already in order is left untouched.
    if (!m_sequence || std::is_sorted(records.cbegin(), records.cend(), before))
        return;
    std::stable_sort(records.begin(), records.end(), before);
    list()->reorder(std::move(records));
}

bool ValueObjectCollection::load(Tick refreshDate) const
{
    // A list loaded at tick 5 is fetched again for a refresh date of 6, but not of 5. While
    // loading, both tests fail.
    return m_state == XNOT_LOADED || (loaded() && refreshDate > m_loadDate);
}

void ValueObjectCollection::setLoaded(bool loaded)
{
    m_state = loaded ? XLOADED : XNOT_LOADED;
    if (loaded)
        m_loadDate = Clock::tick();
}

void ValueObjectCollection::setLoading(bool loading)
{
    if (loading)
        m_state = XLOADING;
}

void ValueObjectCollection::clear()
{
    m_state = XNOT_LOADED;
    m_loadDate = Tick::NEVER;
    syncDate = EPOCH;
    removeAll();
}

void ValueObjectCollection::destroyAll()
{
    // The copy keeps the walk valid and the records alive if `destroy()` takes them out of the
    // list.
    const auto records = list()->items();
    for (auto record = records.crbegin(); record != records.crend(); ++record)
        (*record)->destroy();
    clear();
}

void ValueObjectCollection::follow(Change::Kind kind, const Ref<BaseVO>& item)
{
    if (kind == Change::Added) {
        m_index.emplace(item->uid(), item);
    } else if (kind == Change::Removed) {
        // A user or an account may have been given another uid since it joined.
        if (getByUID(item->uid()) == item)
            m_index.erase(item->uid());
        else
            std::erase_if(m_index, [&](const auto& entry) { return entry.second == item; });
    } else if (kind == Change::Reset) {
        // A reset names no single record that changed, so the index is rebuilt from the whole
        // underlying list, filtered records included.
        m_index.clear();
        for (const auto& record : list()->items())
            m_index.emplace(record->uid(), record);
    }
    RecordView::follow(kind, item);
}

} // namespace tarvello
