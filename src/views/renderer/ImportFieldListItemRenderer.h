#pragma once

#include "kit/dialogs/SpinnerPopUp.h"
#include "kit/renderer/ItemRenderer.h"
#include "meetmodel/model/context/ImportMap.h"

namespace tarvello {

class Label;

/// A column of an import file, as a row of a list.
class ImportColumnVO : public BaseVO
{
public:
    static constexpr auto NAME = "ImportColumn"_L1;

    ImportColumnVO(const Ref<ImportColumn>& column, QString firstCell)
        : BaseVO(NAME, column->columnName)
        , column(column)
        , firstCell(std::move(firstCell))
    {
    }

    QString description() const override { return column->displayName; }

    const Ref<ImportColumn> column;
    const QString firstCell;
};

/// Picks one of the fields that the import knows, and hands back its `ImportTarget`, or none for `NO_FIELD`.
class ImportListSpinnerPopUp : public SpinnerPopUp
{
public:
    static constexpr auto NO_FIELD = "No field"_L1;

    /// The wheel opens on the field labelled `selected`, or on `NO_FIELD` when no field is labelled so.
    ImportListSpinnerPopUp(const QString& title, const QString& selected);

protected:
    Payload result() const override;

private:
    Spinner* vcSelect;
};

/// Shows an `ImportColumnVO` with the field that it is mapped to, and maps it to another in place.
class ImportFieldListItemRenderer : public ItemRenderer
{
public:
    /// The row's column was mapped. It bubbles.
    static constexpr auto MAPPED = "mapped"_L1;

    ImportFieldListItemRenderer();

protected:
    void dataChanged(bool replaced) override;

private:
    void openPopUp();

    Label* labelDisplay;
    Label* firstCellDisplay;
    Label* mapDisplay;
};

} // namespace tarvello
