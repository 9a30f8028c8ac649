#pragma once

#include <QString>

namespace tarvello {

/// `amount` in the device's money format, with the ISO 4217 code standing for the currency.
QString formatMoney(double amount, const QString& currency);

} // namespace tarvello
