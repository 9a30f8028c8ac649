#pragma once

#include "kit/renderer/RowKind.h"

namespace tarvello {

class RaceVO;
class ResultVO;

/// The rows of a round's races, in the colours of their statuses.
RowKind raceRows();

/// The same rows as places to drop a starter on. A row takes one that may move there, and hands both to `dropped`.
RowKind raceRows(const std::function<void(const Ref<ResultVO>&, const Ref<RaceVO>&)>& dropped);

} // namespace tarvello
