/*
 * Shows a held amount as formatted money and lets a spinner dialog, opened with that amount,
 * change it.
 */
#pragma once

#include "kit/components/PickerDataItem.h"
#include "kit/dialogs/NumericSpinnerPopUp.h"
#include "platform/base/Money.h"

#include <QLocale>

namespace tarvello {

/// A row for an amount of money, 0 at first.
class CurrencyDataItem : public PickerDataItem<double, double>
{
public:
    explicit CurrencyDataItem(const QString& label = {})
        : PickerDataItem(label)
    {
        // This also puts the first 0 on show, because setData() calls showData() only when the
        // value differs from the one held.
        setCurrencyISOCode(QLocale().currencySymbol(QLocale::CurrencyIsoCode));
    }

    void setCurrencyISOCode(const QString& code)
    {
        m_currency = code;
        showData();
    }

protected:
    void showData() final { setDisplayText(formatMoney(data(), m_currency)); }
    Dialog* createPicker() const override { return new CurrencySpinnerPopUp(label(), data()); }

private:
    QString m_currency;
};

} // namespace tarvello
