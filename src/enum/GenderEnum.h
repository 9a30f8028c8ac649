#pragma once

#include "enum/Enum.h"

namespace tarvello {

class GenderEnum : public Enum
{
public:
    static constexpr auto NAME = "GenderEnum"_L1;
    static const GenderEnum NONE, MALE, FEMALE, NGS;

    /// The genders of a competitor.
    static QList<GenderEnum> listType() { return {MALE, FEMALE}; }
    static QList<GenderEnum> comboListType() { return QList{NONE} + listType(); }

    /// The genders of an event.
    static QList<GenderEnum> listCategory() { return {MALE, FEMALE, NGS}; }
    static QList<GenderEnum> comboListCategory() { return QList{NONE} + listCategory(); }

    /// Goes by the first letter, so that it also reads the free text of an import file ("W", "Women").
    static std::optional<GenderEnum> getNameEnum(const OptionalText& name);

private:
    using Enum::Enum;
};

inline constexpr GenderEnum GenderEnum::NONE{NAME, "None", "Choose a Gender"};
inline constexpr GenderEnum GenderEnum::MALE{NAME, "Male", "Male"};
inline constexpr GenderEnum GenderEnum::FEMALE{NAME, "Female", "Female"};
inline constexpr GenderEnum GenderEnum::NGS{NAME, "NGS", "Non Gender Specific"};

} // namespace tarvello
