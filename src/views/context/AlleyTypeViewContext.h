/*
 * Keeps a copy of the selected alley type's name for its screen, and words the title by whether
 * the screen is a picker.
 */
#pragma once

#include "meetmodel/model/vo/AlleyTypeVO.h"
#include "views/context/ViewContext.h"

namespace tarvello {

class AlleyTypeViewContext : public ContextOf<AlleyTypeVO, TarvelloListVO>
{
public:
    QString title() const override { return isPicker() ? "Select ALley Type" : "Alley Types"; }
    QString headerText() const override { return name; }

    QString name;

protected:
    // Overwrites the copy, so a name not yet saved is lost.
    void updateViewData() override { name = valueOf(record(), &AlleyTypeVO::name); }
};

} // namespace tarvello
