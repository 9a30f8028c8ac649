#include "enum/GenderEnum.h"

namespace tarvello {

std::optional<GenderEnum> GenderEnum::getNameEnum(const OptionalText& name)
{
    if (!name)
        return std::nullopt;
    // The stored name of NONE must read back as itself; by its first letter it would be taken for NGS.
    if (name->isEmpty() || *name == NONE.name())
        return NONE;

    switch (name->front().toLower().unicode()) {
    case 'm':
        return MALE;
    case 'f':
    case 'w':
        return FEMALE;
    case 'n':
        return NGS;
    default:
        return NONE;
    }
}

} // namespace tarvello
