#pragma once

#include "InAppCheckOut/CardType.h"
#include "platform/ui/Component.h"

#include <array>

class QBoxLayout;

namespace tarvello {

class Button;
class Label;
class Spinner;
class TextInput;

/// Takes a card's number, expiry and security code. It follows the brand as the number is typed, and can be accepted
/// only with a number that is valid for that brand.
class CardDetailsForm : public Component
{
public:
    static constexpr auto ACCEPT = "accept"_L1;

    CardDetailsForm();

    const CardType& brand() const { return *m_brand; }
    QString number() const;
    int month() const;
    int year() const;

    /// As many digits as the brand's code has, leading zeros included.
    QString securityCode() const;

private:
    static Spinner* addWheel(QBoxLayout* row, const QString& name, const QString& caption, int first, int count,
                             int digits);
    void numberChanged();

    const CardType* m_brand = &CardType::EMPTY;
    TextInput* vcCardNumber;
    Label* vcCardType;
    Spinner* vcExpMM;
    Spinner* vcExpCCYY;
    Label* lbSecurityCode;
    std::array<Spinner*, 4> vcCVV{};
    Button* btnAccept;
};

} // namespace tarvello
