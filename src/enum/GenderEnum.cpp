#include "enum/GenderEnum.h"

namespace tarvello {

std::optional<GenderEnum> GenderEnum::getNameEnum(const OptionalText& name)
{
    if (!name)
        return std::nullopt;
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
