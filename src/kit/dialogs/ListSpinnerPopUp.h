#pragma once

#include "kit/dialogs/SpinnerPopUp.h"

namespace tarvello {

/// Picks one item of `list` on the wheel "vcSelect", which opens on `selected` or else on the first. Hands back a `T`.
template <class T>
class ListSpinnerPopUp : public SpinnerPopUp
{
public:
    ListSpinnerPopUp(const QString& title, QList<T> list, std::function<QString(const T&)> labelFunction,
                     const std::optional<T>& selected = std::nullopt)
        : SpinnerPopUp(title)
        , m_list(std::move(list))
    {
        const auto labelAt = [this, labelFunction](int index) { return labelFunction(m_list.at(index)); };
        m_spinner = addSpinner("vcSelect", int(m_list.size()), labelAt, selected ? int(m_list.indexOf(*selected)) : 0);
        confirmButton()->setEnabled(!m_list.isEmpty());
    }

protected:
    Payload result() const override { return m_list.at(m_spinner->selectedIndex()); }

private:
    QList<T> m_list;
    Spinner* m_spinner;
};

/// Picks a value of the enumeration `E` by its description.
template <class E>
class EnumSpinnerPopUp : public ListSpinnerPopUp<E>
{
public:
    EnumSpinnerPopUp(const QString& title, QList<E> enumList, const std::optional<E>& selected)
        : ListSpinnerPopUp<E>(title, std::move(enumList), &E::description, selected)
    {
    }
};

} // namespace tarvello
