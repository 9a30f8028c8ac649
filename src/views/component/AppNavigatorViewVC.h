#pragma once

#include "kit/containers/VRXTabbedViewNavigator.h"
#include "views/classes/MediatedView.h"
#include "views/context/ViewContext.h"

namespace tarvello {

/// A home stack has no behaviour of its own.
using XRViewNavigator = ViewNavigator;

/// The home tab: one or more screen stacks, each opened on the meets screen. A tablet shows them as tabs.
class AppNavigatorViewVC : public MediatedView
{
public:
    static constexpr auto NAME = "AppNavigatorViewVC"_L1;

    AppNavigatorViewVC();

    /// Opens a stack on `view` and selects it. An index of -1 appends.
    void addNavigator(const ViewFactory& view, const Ref<ViewContext>& viewData, int index = -1);

    /// Closing the last stack opens a fresh one.
    void removeNavigator(int index);

    VRXTabbedViewNavigator* const appViewNavigator;

protected:
    Ref<Mediator> mediator() override;
    void creationCompleted() override;

private:
    void addMeetsStack();
    void applyFormfactor();
    void loadState();
    void saveState() const;
};

} // namespace tarvello
