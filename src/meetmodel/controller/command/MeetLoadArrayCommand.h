#pragma once

#include "meetmodel/model/context/ImportContextProxy.h"
#include "platform/mvc/Command.h"

namespace tarvello {

/// The second stage of an import: cuts one batch of lines into cells and asks for the next, so that the screen redraws
/// in between. After the last it sends "meetimportfieldlist"; after a cancel it removes the context.
class MeetLoadArrayCommand : public Command
{
public:
    static constexpr auto NAME = "MeetLoadArrayCommand"_L1;
    static constexpr int MIN_UPDATES = 100;

    void execute(const Notification& notification) override;

private:
    void processArray();

    /// Answers whether the batch ended before the lines did.
    bool cutBatch();

    Ref<ImportContextProxy> m_context;
};

} // namespace tarvello
