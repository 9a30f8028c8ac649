/*
 * Brings sort keys into a form that is cheap to compare, then orders two such forms.
 * `sortByFields` folds each key once up front, so the comparisons, which are far more numerous,
 * stay light.
 */
#include "platform/collections/Sort.h"

#include <cmath>
#include <limits>

namespace tarvello {

SortKey comparable(SortKey key)
{
    if (const auto* text = std::get_if<QString>(&key)) {
        // Plain ASCII, as most names are, needs neither decomposing nor the general folding, which cost most of a sort.
        if (std::ranges::all_of(*text, [](QChar letter) { return letter.unicode() <= 0x7f; })) {
            QString folded = *text;
            for (QChar& letter : folded) {
                if (letter >= u'A' && letter <= u'Z')
                    letter = QChar(letter.unicode() + (u'a' - u'A'));
            }
            return folded;
        }
        // Form D splits "É" into "E" and a combining accent, which the next step drops: "Émile"
        // becomes "emile".
        QString folded = text->normalized(QString::NormalizationForm_D).toCaseFolded();
        folded.removeIf([](QChar letter) { return letter.unicode() > 0x7f && letter.isMark(); });
        return folded;
    }
    // NaN compares false with every number and so would tie with all of them, which breaks the
    // consistent order that `std::stable_sort` needs.
    return std::isnan(std::get<double>(key)) ? SortKey(std::numeric_limits<double>::infinity()) : key;
}

int compareKeys(const SortKey& a, const SortKey& b)
{
    // Numbers come first in the variant, so they stand before texts.
    if (a.index() != b.index())
        return a.index() < b.index() ? -1 : 1;
    if (const auto* text = std::get_if<QString>(&a))
        return text->compare(std::get<QString>(b));
    const double first = std::get<double>(a);
    const double second = std::get<double>(b);
    return (first > second) - (first < second);
}

} // namespace tarvello
