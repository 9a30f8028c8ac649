#pragma once

#include "kit/renderer/RowFunction.h"

namespace tarvello {

/// One entry of a row's swipe menu. The menu closes after the action.
struct ContextMenuButton
{
    enum Tone { Accent, Dark, Danger, Quiet };

    static ContextMenuButton remove(RowAction action, RowTest enabledFunction)
    {
        return {"Delete", "delete", std::move(action), std::move(enabledFunction), Danger};
    }

    static ContextMenuButton cancel() { return {"Cancel", "close", {}, true, Quiet}; }

    RowText labelFunction;
    RowText icon; ///< The name of a Material icon.
    RowAction action;
    RowTest enabledFunction = true; ///< False leaves the button out.
    Tone tone = Accent;
};

} // namespace tarvello
