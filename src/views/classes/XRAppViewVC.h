#pragma once

#include "views/classes/MediatedView.h"

namespace tarvello {

/// The base of the plain screens, which have no list and no detail. Of its three header buttons only Back shows at
/// first.
class XRAppViewVC : public MediatedView
{
public:
    explicit XRAppViewVC(const QString& title);

    void goBack() { sendEvent(AppEvent::VIEW_NAVIGATOR_TYPE, AppEvent::POP_VIEW); }

protected:
    void creationCompleted() override { doCreate(); }
    virtual void doCreate() {}

    Button* const btnBack;
    Button* const btnCancel;
    Button* const btnDiscard;

    /// A row that fills the screen, for the subclass's controls.
    QBoxLayout* const dataContentGroup;
};

} // namespace tarvello
