/*
 * Keeps copies of the selected club's name and image name, which can change without touching the
 * record.
 */
#pragma once

#include "meetmodel/model/vo/ClubVO.h"
#include "views/context/ViewContext.h"

namespace tarvello {

class ClubViewContext : public ContextOf<ClubVO, TarvelloListVO>
{
public:
    QString title() const override { return isPicker() ? "Select Club" : "Clubs"; }
    QString headerText() const override { return clubName; }

    QString clubName;
    QString imageName;

protected:
    void updateViewData() override
    {
        // Both are replaced together, so name and image belong to the same club.
        clubName = valueOf(record(), &ClubVO::clubName);
        imageName = valueOf(record(), &ClubVO::imageName);
    }
};

} // namespace tarvello
