/*
 * Builds one screen from four alternative forms and shows only the parts filed in m_partsByMode
 * under the current mode. The constructor creates every widget up front; afterwards setMode and
 * setFileContents store state and call invalidateProperties, and commitProperties derives
 * visibility, enabled buttons and log texts from it. The file choice and the buttons go out as
 * requests, with the chosen path and the column mapping held in this object for whoever handles
 * them. Progress and outcome come back through setProgress and setOutcome, which write straight to
 * their widgets.
 */
#include "views/component/ImportMeetViewVC.h"

#include "kit/components/ProgressBar.h"
#include "kit/components/ToggleDataItem.h"
#include "platform/base/Folders.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollPane.h"
#include "views/classes/FileBrowser.h"
#include "views/classes/ImportDataGrid.h"
#include "views/mediator/ImportMeetViewMediator.h"
#include "views/renderer/ImportFieldListItemRenderer.h"

#include <QDir>

namespace tarvello {

using namespace Metrics;

namespace {

// From this width on, the field list and the sample grid stand next to each other; at 719 they are
// stacked.
constexpr int SIDE_BY_SIDE_WIDTH = 720;

ScrollPane* addForm(QBoxLayout* content, const QString& name)
{
    auto* pane = addTo<ScrollPane>(content, name);
    pane->setMaximumContentWidth(FORM_WIDTH);
    return pane;
}

// Only exactly 1 takes the singular, so 0 gives "0 clubs" and 1 gives "1 club".
QString counted(qsizetype count, const char* one, const char* many)
{
    return QString::number(count) + ' ' + (count == 1 ? one : many);
}

QString addedTo(const QString& meetName, const ImportContextProxy::Added& added)
{
    // One arg call with all five strings fills the places in a single pass, so a meet name that
    // itself contains "%2" stays as typed. Chained calls would replace it.
    return u"Added to %1: %2, %3, %4 and %5."_s.arg(
        meetName, counted(added.clubs, "club", "clubs"), counted(added.competitors, "competitor", "competitors"),
        counted(added.events, "event", "events"), counted(added.entries, "entry", "entries"));
}

/// "Event.Name, …, Competitor.FirstName or Club.Name"
QString recordFieldNames()
{
    QStringList names;
    for (const ImportTarget& target : ImportMap::targets()) {
        if (target.makesRecord)
            names.append(target.entityName + '.' + target.fieldName);
    }
    // takeLast needs a list that is not empty, and the sentence needs two names to read well: A, B
    // and C become "A, B or C". ImportMap must therefore keep several targets with makesRecord
    // set.
    const QString last = names.takeLast();
    return names.join(", ") + " or " + last;
}

QString whyNothing(ImportContextProxy::Outcome outcome)
{
    using enum ImportContextProxy::Outcome;
    switch (outcome) {
    case NoRecordField:
        return "No column is mapped to " + recordFieldNames() + ", which make the records.";
    case NoRecordLine:
        return "No line gives a text in a column mapped to " + recordFieldNames() + '.';
    default:
        return "The import was cancelled or failed.";
    }
}

// Falls back to the home directory when the documents path does not exist or is not a directory.
QString initialDirectory()
{
    return QFileInfo(Folders::documents()).isDir() ? Folders::documents() : QDir::homePath();
}

} // namespace

ImportMeetViewVC::ImportMeetViewVC()
    : MediatedView("Import Meet Data")
{
    // The header bar must come first. It creates btnGoUp, which createFileChoice connects, and it
    // assigns the whole part list of SELECT_FILE_VIEW, which would drop a form appended earlier.
    createHeaderBar();
    m_partsByMode[SELECT_FILE_VIEW].append(createFileChoice());
    m_partsByMode[FIELD_LIST_VIEW].append(createFieldList());
    m_partsByMode[IMPORT_PROGRESS_VIEW].append(createProgress());
    m_partsByMode[IMPORT_COMPLETE_VIEW].append(createCompletion());
    invalidateProperties();
}

Ref<MeetVO> ImportMeetViewVC::meet() const
{
    return as<MeetVO>(valueOf(data().as<ViewContext>(), &ViewContext::contextOwner));
}

// std::exchange stores the new mode and returns the old one, so setting the same mode again leaves
// the focus alone. The focus is taken before invalidateProperties because commitProperties is what
// hides the old control. With no focus widget, isAncestorOf receives null and answers false.
void ImportMeetViewVC::setMode(const QString& mode)
{
    // The focus would otherwise pass from the control that is hidden to one outside the screen.
    if (std::exchange(m_mode, mode) != mode && isAncestorOf(window()->focusWidget()))
        setFocus();
    invalidateProperties();
}

void ImportMeetViewVC::setFileContents(const ImportColumns& fieldMapping, const QList<ImportRow>& sampleData)
{
    m_fieldMapping = fieldMapping;
    // value(0) gives an empty row instead of failing when the file has no lines.
    const ImportRow firstLine = sampleData.value(0);
    QList<Ref<BaseVO>> rows;
    // The size of rows is read before the append, so it is the index of the column being added:
    // for the third column it is 2, which picks the third cell of the first line.
    for (const auto& column : fieldMapping)
        rows.append(std::make_shared<ImportColumnVO>(column, firstLine.value(rows.size())));
    fieldMap->setData(std::make_shared<RecordList>(rows));
    vcDataGrid->setData(fieldMapping, sampleData);
    // The toggle is hidden through its parent, so that the surroundings made for it go too.
    for (QWidget* part : QWidgetList{vcDataGrid, vcHasHeaders->parentWidget()})
        part->setVisible(!sampleData.isEmpty());
    invalidateProperties();
}

bool ImportMeetViewVC::hasHeaders() const
{
    return vcHasHeaders->data();
}

void ImportMeetViewVC::setHasHeaders(bool hasHeaders)
{
    vcHasHeaders->setData(hasHeaders);
}

void ImportMeetViewVC::setProgress(double fraction, const QString& stage)
{
    progressBar->setComplete(fraction);
    vcprogressText->setText(stage);
}

// Every outcome but Imported tells the user that the meet is unchanged, so a caller may report one
// only after leaving no partial records behind.
void ImportMeetViewVC::setOutcome(ImportContextProxy::Outcome outcome, const ImportContextProxy::Added& added)
{
    const bool imported = outcome == ImportContextProxy::Outcome::Imported;
    const QString meetName = valueOf(meet(), &MeetVO::meetName);
    lbOutcome->setText(imported ? "Import complete" : "Nothing was imported");
    lbOutcome->setInk(imported ? &Theme::text : &Theme::danger);
    lbOutcomeDetail->setText(imported ? addedTo(meetName, added)
                                      : whyNothing(outcome) + ' ' + meetName + " is as it was before.");
}

// Any column with a field name counts, including one that arrived already mapped in
// setFileContents.
bool ImportMeetViewVC::holdsUnsavedWork() const
{
    return m_mode == FIELD_LIST_VIEW
           && std::ranges::any_of(m_fieldMapping, [](const auto& column) { return !column->fieldName.isEmpty(); });
}

Ref<Mediator> ImportMeetViewVC::mediator()
{
    return std::make_shared<ImportMeetViewMediator>(*this);
}

void ImportMeetViewVC::commitProperties()
{
    // A part must be filed under one mode only. In two lists it would be shown by one pass and
    // hidden by the other, depending on the order of the hash.
    for (const auto& [mode, parts] : m_partsByMode.asKeyValueRange()) {
        for (QWidget* part : parts)
            part->setVisible(mode == m_mode);
    }
    // Cancel serves two modes, so it is kept out of m_partsByMode and handled by itself.
    btnCancel->setVisible(m_mode == FIELD_LIST_VIEW || m_mode == IMPORT_PROGRESS_VIEW);
    btnGoUp->setEnabled(!fileBrowser->atRoot());

    // With no column mapped, the import would load nothing and call that a success.
    btnFields->setEnabled(
        std::ranges::any_of(m_fieldMapping, [](const auto& column) { return !column->fieldName.isEmpty(); }));
    // A field chosen in a row changes the column object in place and no setData follows, so the
    // rows have to be redrawn here.
    fieldMap->redrawRows();
    // logText is a plain public member: a new text appears only when this method next runs, for
    // example after setMode.
    vcFieldLogText->setText(logText);
    vcProgressLogText->setText(logText);
    MediatedView::commitProperties();
}

void ImportMeetViewVC::resizeEvent(QResizeEvent* event)
{
    MediatedView::resizeEvent(event);
    const bool sideBySide = width() >= SIDE_BY_SIDE_WIDTH;
    m_mappingLayout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Index 0 is the field list and 1 the grid. Side by side the list gets 2 of 6 parts, a third
    // of the width; stacked it gets 2 of 3 parts of the height.
    m_mappingLayout->setStretch(0, 2);
    m_mappingLayout->setStretch(1, sideBySide ? 4 : 1);
}

void ImportMeetViewVC::createHeaderBar()
{
    Button* btnBack = addBackButton();
    auto* btnHome = addTo<Button>(navigationContent(), "btnHome", Button::Kind::HeaderIcon, "Home", "home");
    btnHome->addEventListener(Button::CLICK, this,
                              [this] { sendEvent(AppEvent::VIEW_NAVIGATOR_TYPE, AppEvent::POP_TO_TOP_VIEW); });
    btnCancel = addTo<Button>(navigationContent(), "btnCancel", Button::Kind::HeaderText, "Cancel");
    requestOnClick(btnCancel, AppEvent::IMPORT_CANCEL);
    btnGoUp =
        addTo<Button>(actionContent(), "btnGoUp", Button::Kind::HeaderIcon, "Parent folder", "drive_folder_upload");
    // These three show only while a file is being chosen. The later modes offer Cancel or, at the
    // end, OK instead.
    m_partsByMode[SELECT_FILE_VIEW] = {btnBack, btnHome, btnGoUp};
}

QWidget* ImportMeetViewVC::createFileChoice()
{
    ScrollPane* pane = addForm(content(), "vcSelectFile");
    pane->add<Label>("lbHint", "Double-tap a comma-separated file in your documents folder.")->setWordWrap(true);
    fileBrowser = pane->add<FileBrowser>("fileBrowser", initialDirectory());
    fileBrowser->fileChosen = [this](const QString& path) {
        // The request carries no path, so importFile must be set before it is sent.
        importFile = path;
        request(AppEvent::IMPORT_FROM_FILE);
    };
    // Entering another folder can change whether there is a parent to go up to, which
    // commitProperties reads from the browser.
    fileBrowser->addEventListener(FileBrowser::CHANGE, this, &Component::invalidateProperties);
    btnGoUp->addEventListener(Button::CLICK, fileBrowser, &FileBrowser::goUp);
    return pane;
}

QWidget* ImportMeetViewVC::createFieldList()
{
    auto* group = addTo<Component>(content(), "vcFieldList");
    auto* column = columnLayout(group, STEP, {MARGIN, MARGIN, MARGIN, STEP});
    addTo<Label>(column, "lbHint", "Choose a field for each column to import.");
    m_mappingLayout = rowLayout(nullptr, MARGIN);
    column->addLayout(m_mappingLayout, 1);

    auto* mapping = columnLayout(nullptr, STEP);
    // The list goes in before the grid, because resizeEvent sets the stretch factors by position.
    m_mappingLayout->addLayout(mapping);
    vcHasHeaders = addTo<Card>(mapping, {})->add<ToggleDataItem>("vcHasHeaders", "First line holds titles");
    vcHasHeaders->setEditable(true);
    fieldMap =
        addTo<MyList>(mapping, "fieldMap", RowKind{.itemRenderer = [] { return new ImportFieldListItemRenderer; }});
    mapping->setStretchFactor(fieldMap, 1);
    fieldMap->setBorderVisible(true);
    fieldMap->setPullToRefresh(false);
    fieldMap->setEmptyHint("This file is empty. Cancel to choose another.");
    // Each choice of a field leads back to commitProperties, which enables Import with the first
    // mapped column and disables it when the last one is unmapped.
    fieldMap->addEventListener(ImportFieldListItemRenderer::MAPPED, this, &Component::invalidateProperties);
    vcDataGrid = addTo<ImportDataGrid>(m_mappingLayout, "vcDataGrid");

    btnFields = addTo<Button>(column, "btnFields", Button::Kind::Filled, "Import", "upload_file");
    requestOnClick(btnFields, AppEvent::IMPORT_FIELDS_MATCHED);
    vcFieldLogText = addTo<Label>(column, "vcFieldLogText", "", TextStyle::Caption, &Theme::secondText);
    return group;
}

QWidget* ImportMeetViewVC::createProgress()
{
    ScrollPane* pane = addForm(content(), "vcProgress");
    pane->add<Label>({}, "Importing", TextStyle::Heading);
    progressBar = pane->add<ProgressBar>("progressBar");
    vcprogressText = pane->add<Label>("vcprogressText");
    pane->add<BusyIndicator>({});
    vcProgressLogText = pane->add<Label>("vcProgressLogText", "", TextStyle::Caption, &Theme::secondText);
    return pane;
}

QWidget* ImportMeetViewVC::createCompletion()
{
    ScrollPane* pane = addForm(content(), "vcComplete");
    lbOutcome = pane->add<Label>("lbOutcome", "", TextStyle::Heading);
    lbOutcomeDetail = pane->add<Label>("lbOutcomeDetail", "", TextStyle::Body, &Theme::secondText);
    lbOutcomeDetail->setWordWrap(true);
    requestOnClick(pane->add<Button>("btnOk", Button::Kind::Filled, "OK"), AppEvent::IMPORT_CLOSED);
    return pane;
}

void ImportMeetViewVC::requestOnClick(Button* button, const QString& action)
{
    // The action is captured by copy, since the reference may be to a temporary that is gone by
    // the time of the click.
    button->addEventListener(Button::CLICK, this, [this, action] { request(action); });
}

} // namespace tarvello
