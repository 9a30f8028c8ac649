/*
 * Defines the card brands and checks typed numbers against them. `forCardNumber` returns the first
 * brand in `getCardTypes` whose pattern matches, even for a single digit, and `validate` adds the
 * length and check digit tests.
 */
#include "InAppCheckOut/CardType.h"

namespace tarvello {

const CardType CardType::VISA(R"(^4\d*)", "Visa", 16, 16, 3, "CVV");
const CardType CardType::MASTERCARD(R"(^(5[1-5]|222[1-9]|22[3-9]|2[3-6]|27[0-1]|2720)\d*)", "Mastercard", 16, 16, 3,
                                    "CVC");
const CardType CardType::DISCOVER(R"(^(6011|65|64[4-9]|622)\d*)", "Discover", 16, 16, 3, "CID");
const CardType CardType::AMEX(R"(^3[47]\d*)", "Amex", 15, 15, 4, "CID");
const CardType CardType::DINERS_CLUB(R"(^(36|38|30[0-5])\d*)", "Diners", 14, 14, 3, "CVV");
const CardType CardType::JCB(R"(^35\d*)", "JCB", 16, 16, 3, "CVV");
const CardType CardType::MAESTRO(R"(^(5018|5020|5038|6020|6304|6703|6759|676[1-3])\d*)", "Maestro", 12, 19, 3, "CVC");
const CardType CardType::UNIONPAY(R"(^62\d*)", "UnionPay", 16, 19, 3, "CVN");
const CardType CardType::UNKNOWN(R"(\d+)", "Unknown", 12, 19, 3, "CVV");
const CardType CardType::EMPTY("^$", "", 12, 19, 3, "CVV");

const QList<int> CardType::AMEX_SPACE_INDICES{4, 10};
const QList<int> CardType::DEFAULT_SPACE_INDICES{4, 8, 12};

CardType::CardType(const QString& pattern, QString type, int minCardLength, int maxCardLength, int securityCodeLength,
                   QString securityCodeName)
    : pattern(pattern)
    , type(std::move(type))
    , minCardLength(minCardLength)
    , maxCardLength(maxCardLength)
    , securityCodeLength(securityCodeLength)
    , securityCodeName(std::move(securityCodeName))
{
}

QList<const CardType*> CardType::getCardTypes()
{
    // `UNKNOWN` matches any digit, so it must come after the real brands. Brands left out here,
    // such as Discover, come out as `UNKNOWN`.
    return {&VISA, &MASTERCARD, &AMEX, &UNKNOWN, &EMPTY};
}

const CardType& CardType::forCardNumber(const QString& text)
{
    for (const CardType* brand : getCardTypes()) {
        if (text.contains(brand->pattern))
            return *brand;
    }
    return EMPTY;
}

// An empty text passes with a total of 0; `validate` stops it by its minimum length.
bool CardType::isLuhnValid(const QString& text)
{
    int total = 0;
    // The last digit is never doubled, so the first one is only if the count is even: yes for 16
    // digits, no for 15.
    bool doubled = text.size() % 2 == 0;
    for (const QChar character : text) {
        const int digit = character.unicode() - '0';
        if (digit < 0 || digit > 9)
            return false;
        // Adds the digit sum of the double: 7 gives 14, taken as 7 / 5 + 14 % 10 = 1 + 4 = 5.
        total += doubled ? digit / 5 + 2 * digit % 10 : digit;
        doubled = !doubled;
    }
    return total % 10 == 0;
}

bool CardType::validate(const QString& text) const
{
    return text.size() >= minCardLength && text.size() <= maxCardLength && text.contains(pattern) && isLuhnValid(text);
}

} // namespace tarvello
