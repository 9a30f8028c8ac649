#pragma once

#include "meetmodel/model/context/ImportContextProxy.h"
#include "views/classes/MediatedView.h"
#include "views/context/ViewContext.h"

namespace tarvello {

class FileBrowser;
class ImportDataGrid;
class Label;
class MyList;
class ProgressBar;
class ToggleDataItem;

/// Loads a comma-separated file into the meet that owns its context: the user chooses the file, matches its columns to
/// fields, follows the progress and closes the screen.
class ImportMeetViewVC : public MediatedView
{
public:
    static constexpr auto NAME = "ImportMeetViewVC"_L1;
    static constexpr auto SELECT_FILE_VIEW = "SelectFileView"_L1;
    static constexpr auto FIELD_LIST_VIEW = "FieldListView"_L1;
    static constexpr auto IMPORT_PROGRESS_VIEW = "ImportProgressView"_L1;
    static constexpr auto IMPORT_COMPLETE_VIEW = "ImportCompleteView"_L1;
    using Context = ViewContext;

    ImportMeetViewVC();

    Ref<MeetVO> meet() const;

    const QString& mode() const { return m_mode; }
    void setMode(const QString& mode);

    /// The user maps the columns in place.
    const ImportColumns& fieldMapping() const { return m_fieldMapping; }
    void setFileContents(const ImportColumns& fieldMapping, const QList<ImportRow>& sampleData);

    bool hasHeaders() const;
    void setHasHeaders(bool hasHeaders);

    /// `fraction` runs from 0 to 1.
    void setProgress(double fraction, const QString& stage);

    /// What the completion view says: `added` counts only for an import that is `Imported`.
    void setOutcome(ImportContextProxy::Outcome outcome, const ImportContextProxy::Added& added);

    /// A mapping of the columns that has begun.
    bool holdsUnsavedWork() const override;

    /// The path of the file chosen.
    QString importFile;
    QString logText = u"initialised"_s;

protected:
    Ref<Mediator> mediator() override;
    void commitProperties() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createHeaderBar();
    QWidget* createFileChoice();
    QWidget* createFieldList();
    QWidget* createProgress();
    QWidget* createCompletion();
    void requestOnClick(Button* button, const QString& action);

    QString m_mode = SELECT_FILE_VIEW;
    ImportColumns m_fieldMapping;
    QHash<QString, QWidgetList> m_partsByMode;
    QBoxLayout* m_mappingLayout;

    Button* btnCancel;
    Button* btnGoUp;
    Button* btnFields;
    FileBrowser* fileBrowser;
    ToggleDataItem* vcHasHeaders;
    MyList* fieldMap;
    ImportDataGrid* vcDataGrid;
    Label* vcFieldLogText;
    ProgressBar* progressBar;
    Label* vcprogressText;
    Label* vcProgressLogText;
    Label* lbOutcome;
    Label* lbOutcomeDetail;
};

} // namespace tarvello
