#pragma once

#include <QString>

#include <optional>

namespace tarvello {

using namespace Qt::StringLiterals;

/// A text for which "not given" and "" mean different things. QString alone cannot tell them apart in comparisons.
using OptionalText = std::optional<QString>;

} // namespace tarvello
