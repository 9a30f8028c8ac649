#include "platform/base/Money.h"

#include <QLocale>
#include <QRegularExpression>

namespace tarvello {

QString formatMoney(double amount, const QString& currency)
{
    const QLocale locale;
    if (currency.isEmpty())
        return locale.toString(amount, 'f', 2);

    // Locale patterns are made for a one-letter symbol and often leave no room between it and the digits.
    static const QRegularExpression tightSpot(R"((?<=[A-Z])(?=\d)|(?<=\d)(?=[A-Z]))");
    return locale.toCurrencyString(amount, currency, 2).replace(tightSpot, " ");
}

} // namespace tarvello
