/*
 * Offers a number range on one wheel, or on two whose values add up to the number. `Steps` maps a
 * wheel's indexes to values and fits in a start value that lies off the steps or outside the
 * range. `addWheel()` ties such a mapping to a spinner, and `result()` sums the selected values.
 */
#include "kit/dialogs/NumericSpinnerPopUp.h"

#include <QLocale>

#include <cmath>

namespace tarvello {
namespace {

// Must agree with `SCALE`, since `tidy()` keeps exactly this many decimals.
constexpr int MOST_DECIMALS = 6;
constexpr double SCALE = 1e6;

/// Drops the noise that sums of binary fractions gather, so that 12 + 0.1 is the number written 12.1.
double tidy(double value)
{
    return std::round(value * SCALE) / SCALE;
}

bool isWhole(double value)
{
    return tidy(value) == std::round(value);
}

// Shifts the point until the number is whole: 0.25, 2.5, 25 gives 2.
int decimalsOf(double value)
{
    int decimals = 0;
    while (decimals < MOST_DECIMALS && !isWhole(value * std::pow(10, decimals)))
        ++decimals;
    return decimals;
}

} // namespace

QString NumericRange::format(double value) const
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', std::max(decimalsOf(stepNum), decimalsOf(value)));
}

// The quotient is tidied before rounding down, or a result just under a whole number would lose
// the last step. A maximum below the minimum leaves no steps, only the start value.
NumericSpinnerPopUp::Steps::Steps(NumericRange range, double start)
    : m_range(range)
    , m_start(start)
    , m_count(std::max(qFloor(tidy((range.maxNum - range.minNum) / range.stepNum)) + 1, 0))
{
    // A start of 12.5 in 0 to 999 has place 12.5 and so gets index 13, as an extra entry between
    // 12 and 13. Starts outside the range are clamped to either end.
    const double place = tidy((start - range.minNum) / range.stepNum);
    m_startIndex = int(std::clamp(std::ceil(place), 0.0, double(m_count)));
    // The second test is for a start just past the end: 1000 in 0 to 999 has the whole place 1000,
    // which equals the count.
    m_startIsExtra = place != m_startIndex || m_startIndex == m_count;
}

double NumericSpinnerPopUp::Steps::valueAt(int index) const
{
    if (index == m_startIndex)
        return m_start;
    // Entries after an extra start value are one index late: with 12.5 at index 13, index 14
    // stands for 13.
    return tidy(m_range.minNum + (index - (m_startIsExtra && index > m_startIndex)) * m_range.stepNum);
}

NumericSpinnerPopUp::NumericSpinnerPopUp(const QString& title, std::optional<double> inValue, NumericRange range)
    : SpinnerPopUp(title)
    , m_range(range)
    , m_start(inValue && std::isfinite(*inValue) ? *inValue : std::max(range.minNum, std::min(0.0, range.maxNum)))
{
    // Two wheels need a step that divides 1 evenly, such as 0.01 but not 0.3, and no negative
    // numbers, as the fraction is added to the whole part.
    const bool fine = range.stepNum < 1 && isWhole(1 / range.stepNum) && isWhole(range.minNum);
    if (!fine || range.minNum < 0 || m_start < 0) {
        addWheel("vcNumSpinner", range, m_start, [range](double value) { return range.format(value); });
        return;
    }
    const double whole = std::floor(tidy(m_start));
    addWheel("vcNumSpinner", {range.minNum, range.maxNum, 1}, whole,
             [](double value) { return NumericRange().format(value); });
    // The label drops the leading zero, so 0.05 reads ".05" beside the whole number.
    addWheel("vcFractionSpinner", {0, 1 - range.stepNum, range.stepNum}, tidy(m_start) - whole,
             [range](double value) { return range.format(value).mid(1); });

    // Two wheels can make a number beyond the end of the range.
    const auto checkRange = [this] {
        const double value = result().value<double>().value();
        // With a maximum of 12.5, 12.25 passes and 12.75 does not. A whole part above the maximum
        // can only be the start value's extra entry, which stays confirmable.
        confirmButton()->setEnabled(value <= m_range.maxNum || std::floor(value) > m_range.maxNum || value == m_start);
    };
    for (const Wheel& wheel : m_wheels)
        wheel.spinner->addEventListener(Spinner::CHANGE, this, checkRange);
}

Payload NumericSpinnerPopUp::result() const
{
    double sum = 0;
    bool moved = false;
    for (const auto& [steps, spinner] : m_wheels) {
        sum += steps.valueAt(spinner->selectedIndex());
        moved |= spinner->selectedIndex() != steps.startIndex();
    }
    // Untouched wheels return the start value itself, unrounded, even if it has more than six
    // decimals.
    return moved ? tidy(sum) : m_start;
}

void NumericSpinnerPopUp::addWheel(const QString& name, NumericRange range, double start,
                                   const std::function<QString(double)>& label)
{
    const Steps steps(range, start);
    const auto labelAt = [steps, label](int index) { return label(steps.valueAt(index)); };
    m_wheels.push_back({steps, addSpinner(name, steps.count(), labelAt, steps.startIndex())});
}

} // namespace tarvello
