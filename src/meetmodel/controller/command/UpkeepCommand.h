#pragma once

#include "meetmodel/controller/command/MeetEventCommand.h"

namespace tarvello {

/// Adds or deletes one round or race by hand, in one step. A failure is told once as "applicationerror" (a refused save
/// by its proxy alone), and the event is loaded afresh if the step had run.
class UpkeepCommand : public MeetEventCommand
{
protected:
    /// Stores what `step` saves, and then sends the notification `success`.
    void upkeep(const QString& name, const Step& check, Step step, const QString& success);

    /// The body of the failure's notification.
    virtual Ref<BaseVO> concerned() const = 0;

private:
    void committed() final;
    void failed(const Failure& failure) final;

    QString m_success;
};

} // namespace tarvello
