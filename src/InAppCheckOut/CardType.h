#pragma once

#include <QList>
#include <QRegularExpression>

namespace tarvello {

/// A card brand: how its numbers start, and how long they and its security code are.
struct CardType
{
    static const CardType VISA, MASTERCARD, DISCOVER, AMEX, DINERS_CLUB, JCB, MAESTRO, UNIONPAY, UNKNOWN, EMPTY;
    static const QList<int> AMEX_SPACE_INDICES, DEFAULT_SPACE_INDICES;

    CardType(const QString& pattern, QString type, int minCardLength, int maxCardLength, int securityCodeLength,
             QString securityCodeName);

    /// The brands that are told apart, in the order they are tried. Any other counts as `UNKNOWN`.
    static QList<const CardType*> getCardTypes();

    /// The brand of a number as far as it is typed. A text without a digit is `EMPTY`.
    static const CardType& forCardNumber(const QString& text);

    /// The check digit test of ISO/IEC 7812-1. Anything but digits fails it.
    static bool isLuhnValid(const QString& text);

    /// Whether `text` may be sent as a number of this brand.
    bool validate(const QString& text) const;

    /// Where the printed number has its gaps.
    const QList<int>& getSpaceIndices() const { return this == &AMEX ? AMEX_SPACE_INDICES : DEFAULT_SPACE_INDICES; }

    QRegularExpression pattern;
    QString type;
    int minCardLength;
    int maxCardLength;
    int securityCodeLength;
    QString securityCodeName;
};

} // namespace tarvello
