#pragma once

#include "meetmodel/model/proxy/RootListProxy.h"
#include "meetmodel/model/vo/AlleyVO.h"

namespace tarvello {

/// The alley types of every data source, with their alleys. A source that keeps none counts as loaded and empty.
class AlleyProxy : public RootListProxy
{
public:
    static constexpr auto NAME = "AlleyProxy"_L1;

    AlleyProxy();

    /// Both fetch the source's alley types, due or not.
    void getAllAlleys(const Ref<AppDataSource>& ds) { fetch(required(ds, "The data source")->listOwner, nullptr); }
    void loadAllAlleys(const QString& source) { getAllAlleys(getDataSource(source)); }
    bool alleysLoaded(const QString& source) const { return isLoaded(source); }

    /// The type's alley at that position, or a new one.
    static Ref<AlleyVO> injectItem(int pos, const Ref<AlleyTypeVO>& type);

private:
    ValueObjectCollection* listOf(const Ref<BaseVO>& owner) const override;
    Ref<BaseVO> createItem(const QString& uid, const Ref<BaseVO>& owner) const override;
    void fetch(const Ref<BaseVO>& owner, const Txn& txn) override;
    Ref<BaseVO> processRow(const BaseTO& row, const Ref<BaseVO>& owner) override;
};

} // namespace tarvello
