#pragma once

#include "meetmodel/controller/command/MeetImporter.h"
#include "meetmodel/controller/command/TransactionCommand.h"
#include "meetmodel/model/context/ImportContextProxy.h"

namespace tarvello {

/// The last stage of an import: turns the rows into records, in batches, within one transaction. The lists that it
/// searches must be loaded: the source's clubs and competitors, and the meet's entries, events and entrants.
///
/// It ends in "meetimportcomplete", and the context's `outcome` says how. After a cancel or a failure neither the store
/// nor memory holds anything of the file.
class MeetLoadRecordCommand : public TransactionCommand
{
public:
    static constexpr auto NAME = "MeetLoadRecordCommand"_L1;
    static constexpr int MIN_UPDATES = 20;
    static constexpr int MAX_UPDATES = 100;

private:
    void start(const Notification& notification) override;
    void processRecords();
    void processComplete();

    /// Answers whether the batch ended before the rows did.
    bool loadBatch();
    bool isPresentFile() const { return m_context->fileNumber() == m_fileNumber; }
    bool isCancelled() const { return m_context->cancel || !isPresentFile(); }

    void committed() override;
    bool undoSome() override { return m_importer && m_importer->undoSome(); }
    void failed(const Failure& failure) override;
    void complete(ImportContextProxy::Outcome outcome) const;

    Ref<ImportContextProxy> m_context;
    int m_fileNumber = 0;
    std::optional<MeetImporter> m_importer;
};

} // namespace tarvello
