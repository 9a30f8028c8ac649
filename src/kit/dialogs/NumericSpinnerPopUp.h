#pragma once

#include "kit/dialogs/SpinnerPopUp.h"

namespace tarvello {

/// The numbers from `minNum` to `maxNum` in steps of `stepNum`.
struct NumericRange
{
    /// With as many decimals as the step has, or as `value` needs.
    QString format(double value) const;

    double minNum = 0;
    double maxNum = 999;
    double stepNum = 1;
};

/// Picks a number on the wheel "vcNumSpinner" and hands back a `double`. Fine steps, such as cents, get the second
/// wheel "vcFractionSpinner". A start value that the range lacks is offered too, so confirming never alters it unseen.
class NumericSpinnerPopUp : public SpinnerPopUp
{
public:
    /// Without `inValue` it opens on the number nearest to 0.
    NumericSpinnerPopUp(const QString& title, std::optional<double> inValue, NumericRange range = {});

protected:
    Payload result() const override;

private:
    /// The values of one wheel, computed on demand, with the start value in its place among them.
    class Steps
    {
    public:
        Steps(NumericRange range, double start);

        int count() const { return m_count + m_startIsExtra; }
        int startIndex() const { return m_startIndex; }
        double valueAt(int index) const;

    private:
        NumericRange m_range;
        double m_start;
        int m_count;
        int m_startIndex;
        bool m_startIsExtra;
    };

    struct Wheel
    {
        Steps steps;
        Spinner* spinner;
    };

    void addWheel(const QString& name, NumericRange range, double start, const std::function<QString(double)>& label);

    NumericRange m_range;
    double m_start;
    std::vector<Wheel> m_wheels;
};

/// Picks an amount of money, from 0 to 999.99.
class CurrencySpinnerPopUp : public NumericSpinnerPopUp
{
public:
    CurrencySpinnerPopUp(const QString& title, double inValue)
        : NumericSpinnerPopUp(title, inValue, {0, 999.99, 0.01})
    {
    }
};

} // namespace tarvello
