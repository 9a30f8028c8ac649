#pragma once

#include "platform/mvc/Mediator.h"
#include "platform/ui/View.h"
#include "views/event/AppEvent.h"

namespace tarvello {

class AlertPopUp;
class Button;

/// A screen with a mediator. It hands a new one to the top-level mediator at every activation and has it removed at
/// deactivation, so notifications reach only the screens on show.
class MediatedView : public View
{
public:
    explicit MediatedView(const QString& title = {});

    /// Returns after every listener on the way up has acted.
    void sendEvent(const QString& type, const QString& action = {}, const Payload& data = {},
                   const Payload& related = {}, const Ref<BaseVO>& owner = nullptr);

    /// Asks the screen's own mediator for something.
    void request(const QString& action, const Payload& data = {}, const Payload& related = {},
                 const Ref<BaseVO>& owner = nullptr)
    {
        sendEvent(AppEvent::VIEW_TYPE, action, data, related, owner);
    }

    /// Whether leaving the screen would lose work that is not saved. The edit of a list screen lives in its context,
    /// and the screen does not count it here.
    virtual bool holdsUnsavedWork() const { return false; }

    /// Asks a question over this screen, and runs `confirmed` later if the answer is yes.
    AlertPopUp* confirm(const QString& title, const QString& message, const std::function<void()>& confirmed);

protected:
    /// A new mediator for this screen.
    virtual Ref<Mediator> mediator() = 0;

    // The screen's data is there from the first of these on.
    virtual void addedToStageComplete() {}
    virtual void creationCompleted() {}
    virtual void activated() {}
    virtual void removing() {}

    // The buttons on the left of the header bar, each with its usual request.
    Button* addBackButton();
    Button* addCancelButton();
    Button* addDiscardButton();
    Button* addMenuButton();

    /// Offers home, options, login and logout in the screen menu.
    void addApplicationMenu();
};

} // namespace tarvello
