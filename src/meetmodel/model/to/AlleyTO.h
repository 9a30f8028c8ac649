#pragma once

#include "model/to/BaseTO.h"

namespace tarvello {

/// One alley together with its type, whose uid it carries. Position 0 describes the type alone.
struct AlleyTO : BaseTO
{
    static constexpr auto NAME = "Alley"_L1;

    QString name;
    QString accountUID;
    int position = 0;
    OptionalText code;
    OptionalText image;
};

} // namespace tarvello
