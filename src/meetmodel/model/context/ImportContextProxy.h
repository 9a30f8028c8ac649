#pragma once

#include "meetmodel/model/context/ImportMap.h"
#include "meetmodel/model/vo/MeetVO.h"
#include "platform/mvc/Proxy.h"

namespace tarvello {

/// The state of the import into one meet, which the import screen and the three import commands share. It outlives
/// the screen, so a screen that is built again goes on where the import stands.
class ImportContextProxy : public Proxy
{
public:
    static constexpr auto NAME = "ImportContextProxy"_L1;

    /// How the import of the present file ended. Only `Imported` has stored anything.
    enum class Outcome {
        None,       ///< It has not ended.
        Unreadable, ///< Or no text. Told as "applicationerror", with this context as the body and `mode` cleared.
        Imported,   ///< This and the rest are told as "meetimportcomplete".
        Cancelled,
        Failed,
        NoRecordField, ///< No column is mapped to a field that makes a record.
        NoRecordLine   ///< No line names a record in the columns mapped.
    };

    /// What an import added: the meet's competitors count whether the source knew them before or not, and the entries
    /// are the event's entrants, each team once.
    struct Added
    {
        qsizetype clubs = 0;
        qsizetype competitors = 0;
        qsizetype events = 0;
        qsizetype entries = 0;

        bool operator==(const Added&) const = default;
    };

    explicit ImportContextProxy(const QString& name)
        : Proxy(name)
    {
    }

    /// The meet's context, which is registered first if the facade holds none.
    static Ref<ImportContextProxy> forMeet(Facade& facade, const Ref<MeetVO>& meet);

    /// Forgets the file before, and how its import ended.
    void startFile();

    /// Counts the files. A command that finds it changed works on a file that was given up, and stops without a word.
    int fileNumber() const { return m_fileNumber; }

    void buildMap(const ImportColumns& list) { importMap = ImportMap(list); }

    /// Whether `done` items of `total` are more than the progress last reported.
    bool isBeyondProgress(qsizetype done, qsizetype total) const { return permille(done, total) > progress; }

    /// Sends "meetimportprogress" for the item at `index`, with the text "<stage> <index> of <total>".
    void reportProgress(const QString& stage, qsizetype index, qsizetype total);

    Ref<MeetVO> meet;
    QString mode;                ///< The screen's view; "" stands for the choice of a file.
    QStringList fileData;        ///< The file's lines.
    QChar separator = u',';      ///< Between the cells of a line.
    ImportColumns importMapList; ///< One for each cell of the first line.
    QList<ImportRow> loadedData; ///< One for each line, the first included.
    bool hasHeader = false;
    ImportMap importMap;
    bool mappingDue = false;    ///< Set once the rows are cut; the screen clears it when the user goes on or gives up.
    bool fieldsMatched = false; ///< Set by the screen while it waits for the meet's lists; cleared by each new stage.
    double progress = 1;        ///< In permille.
    qsizetype resume = 0;       ///< The next line or row.
    bool cancel = false;        ///< Set by the screen to stop the import, and by a failure.
    Outcome outcome = Outcome::None;
    Added added; ///< Set once the import is `Imported`.

private:
    static double permille(qsizetype done, qsizetype total) { return double(done) * 1000 / double(total); }

    int m_fileNumber = 0;
};

} // namespace tarvello
