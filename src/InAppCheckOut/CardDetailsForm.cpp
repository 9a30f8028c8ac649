/*
 * Builds a card entry form and keeps it in step with the brand of the typed number. Each change of
 * the number runs `numberChanged`, which looks up the `CardType` and from it sets the brand label,
 * the caption and visible length of the security code, and whether the button works. The ACCEPT
 * event carries no card data: its listener reads it back through the getters.
 */
#include "InAppCheckOut/CardDetailsForm.h"

#include "platform/ui/Button.h"
#include "platform/ui/Card.h"
#include "platform/ui/Label.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TextInput.h"

namespace tarvello {

using namespace Metrics;

namespace {

constexpr int YEARS_AHEAD = 20;
// Multiplying first gives two and a half touch targets; `5 / 2` on its own would be cut to 2.
constexpr int WHEEL_HEIGHT = 5 * TOUCH_TARGET / 2;

int thisYear()
{
    return int(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(Clock::now())).year());
}

QBoxLayout* addSection(Card* card)
{
    return rowLayout(card->add<QWidget>({}), STEP / 2, {MARGIN, STEP / 2, STEP, STEP / 2});
}

Label* addCaption(QBoxLayout* row, const QString& text)
{
    constexpr int WIDTH = 104;
    auto* caption = addTo<Label>(row, {}, text, TextStyle::Body, &Theme::secondText);
    caption->setWordWrap(true);
    caption->setFixedWidth(WIDTH);
    row->setAlignment(caption, Qt::AlignVCenter);
    return caption;
}

} // namespace

CardDetailsForm::CardDetailsForm()
{
    auto* column = columnLayout(this, MARGIN);
    auto* numberRow = rowLayout(nullptr, STEP);
    column->addLayout(numberRow);
    vcCardNumber = addTo<TextInput>(numberRow, "vcCardNumber", "Card number", "credit_card");
    vcCardNumber->setSoftKeyboardType("number");
    numberRow->setStretchFactor(vcCardNumber, 1);
    vcCardType = addTo<Label>(numberRow, "vcCardType", "", TextStyle::Action);

    auto* card = addTo<Card>(column, {});
    QBoxLayout* expiry = addSection(card);
    addCaption(expiry, "Expires");
    vcExpMM = addWheel(expiry, "vcExpMM", "Expiry month", 1, 12, 2);
    // One more than `YEARS_AHEAD`, as the wheel starts with the current year: from 2030 it runs to
    // 2050.
    vcExpCCYY = addWheel(expiry, "vcExpCCYY", "Expiry year", thisYear(), YEARS_AHEAD + 1, 4);

    QBoxLayout* code = addSection(card);
    lbSecurityCode = addCaption(code, {});
    for (size_t place = 1; place <= vcCVV.size(); ++place)
        vcCVV[place - 1] = addWheel(code, u"vcCVV%1"_s.arg(place), u"Security code, digit %1"_s.arg(place), 0, 10, 1);

    btnAccept = addTo<Button>(column, "btnAccept", Button::Kind::Filled, "Use this card");
    btnAccept->addEventListener(Button::CLICK, this, [this] { dispatchEvent(Event(ACCEPT)); });
    vcCardNumber->addEventListener(TextInput::CHANGE, this, &CardDetailsForm::numberChanged);
    // This first run fills in the caption and the button state for an empty number, so it must
    // follow the creation of the widgets.
    numberChanged();
}

QString CardDetailsForm::number() const
{
    return vcCardNumber->text().remove(' ');
}

int CardDetailsForm::month() const
{
    return vcExpMM->selectedLabel().toInt();
}

int CardDetailsForm::year() const
{
    return vcExpCCYY->selectedLabel().toInt();
}

QString CardDetailsForm::securityCode() const
{
    QString code;
    // All four wheels are read, so the digit of a hidden fourth one is cut off below: 0, 1, 2, 7
    // is "012" for Visa and "0127" for Amex.
    for (const Spinner* wheel : vcCVV)
        code += wheel->selectedLabel();
    return code.left(m_brand->securityCodeLength);
}

Spinner* CardDetailsForm::addWheel(QBoxLayout* row, const QString& name, const QString& caption, int first, int count,
                                   int digits)
{
    // Index 0 with `first` 1 and `digits` 2 is "01".
    const auto labelAt = [=](int index) { return QString::number(first + index).rightJustified(digits, '0'); };
    auto* wheel = addTo<Spinner>(row, name, count, labelAt, 0);
    wheel->setAccessibleName(caption);
    wheel->setFixedHeight(WHEEL_HEIGHT);
    return wheel;
}

void CardDetailsForm::numberChanged()
{
    m_brand = &CardType::forCardNumber(number());
    vcCardType->setText(m_brand->type);
    btnAccept->setEnabled(m_brand->validate(number()));
    lbSecurityCode->setText("Security code (" + m_brand->securityCodeName + ')');
    vcCVV.back()->setVisible(m_brand->securityCodeLength == int(vcCVV.size()));
}

} // namespace tarvello
