/*
 * Shows a column of an import file beside the field it is mapped to, and lets the user choose
 * another. dataChanged fills the labels from the row. openPopUp offers the known fields on a
 * wheel, writes the answer into the shared column and sends MAPPED.
 */
#include "views/renderer/ImportFieldListItemRenderer.h"

#include "platform/base/Error.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layouts.h"

namespace tarvello {
namespace {

// Takes an ImportTarget as well as an ImportColumn, as both have these two names. The wheel finds
// the current field by comparing such labels, so both must be built alike.
QString labelOf(const auto& field)
{
    return field.entityName + '.' + field.fieldName;
}

} // namespace

// The wheel begins with no field, so that OK on a column whose title names no field leaves it unmapped.
ImportListSpinnerPopUp::ImportListSpinnerPopUp(const QString& title, const QString& selected)
    : SpinnerPopUp(title)
{
    QStringList labels{NO_FIELD};
    for (const ImportTarget& target : ImportMap::targets())
        labels.append(labelOf(target));
    // indexOf gives -1 for a label that is not listed, and max turns this into 0, the entry for no
    // field. The labels are captured by value because the spinner uses them after the constructor
    // has returned.
    vcSelect = addSpinner(
        "vcSelect", int(labels.size()), [labels](int index) { return labels.at(index); },
        std::max(int(labels.indexOf(selected)), 0));
}

Payload ImportListSpinnerPopUp::result() const
{
    const int index = vcSelect->selectedIndex();
    // NO_FIELD shifts the wheel by one against the targets: index 3 stands for targets().at(2),
    // and index 0 gives an empty payload.
    return index == 0 ? Payload() : Payload(ImportMap::targets().at(index - 1));
}

ImportFieldListItemRenderer::ImportFieldListItemRenderer()
{
    using namespace Metrics;

    auto* row = rowLayout(this, 0, {MARGIN, STEP, STEP, STEP});
    auto* texts = columnLayout();
    row->addLayout(texts, 1);
    auto* firstLine = rowLayout(nullptr, STEP);
    texts->addLayout(firstLine);
    labelDisplay = addTo<Label>(firstLine, "labelDisplay", "", TextStyle::Row);
    mapDisplay = addTo<Label>(firstLine, "mapDisplay", "", TextStyle::Action, &Theme::accent);
    mapDisplay->setAlignment(Qt::AlignRight);
    firstLine->setStretchFactor(mapDisplay, 1);
    firstCellDisplay = addTo<Label>(texts, "firstCellDisplay", "", TextStyle::Second, &Theme::secondText);

    addTo<Button>(row, "btnMap", Button::Kind::PlainIcon, "Choose the field", "edit")
        ->addEventListener(Button::CLICK, this, &ImportFieldListItemRenderer::openPopUp);
}

void ImportFieldListItemRenderer::dataChanged(bool)
{
    if (const auto row = as<ImportColumnVO>(data())) {
        labelDisplay->setText(row->description());
        firstCellDisplay->setText(row->firstCell);
        mapDisplay->setText(labelOf(*row->column));
    }
}

// The answer goes to the column and not to this widget's record, which a scroll may have changed by then.
void ImportFieldListItemRenderer::openPopUp()
{
    const auto row = required(as<ImportColumnVO>(data()), "The column");
    // A column that is not mapped yet passes its first cell as the label to look for, so a title
    // that reads exactly like a field's label opens the wheel on that field.
    auto* listpopup = new ImportListSpinnerPopUp(
        "Field for " + row->description(), row->column->fieldName.isEmpty() ? row->firstCell : labelOf(*row->column));
    listpopup->onCommit(this, [this, column = row->column](const PopUpEvent& event) {
        // An empty payload gives no target, and both names are then cleared, which unmaps the
        // column.
        const std::optional<ImportTarget> target = event.data.value<ImportTarget>();
        column->entityName = target ? target->entityName : QString();
        column->fieldName = target ? target->fieldName : QString();
        // Sent once both names are set, so that a listener further up finds the new mapping.
        dispatchEvent(Event(MAPPED, Event::Bubbles));
    });
    listpopup->open(parentWidget());
}

} // namespace tarvello
