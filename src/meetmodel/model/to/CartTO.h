/*
 * Carries a cart's payment fields with its items, whose base references let record types mix.
 */
#pragma once

#include "model/to/BaseTO.h"
#include "platform/base/Ref.h"

#include <QList>

namespace tarvello {

struct CartTO : BaseTO
{
    static constexpr auto NAME = "CartTO"_L1;

    QString nonce;
    double amount = 0;
    QString receipt;
    QString currency;
    QList<Ref<BaseTO>> items;
};

} // namespace tarvello
