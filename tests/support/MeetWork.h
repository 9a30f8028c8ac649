#pragma once

#include "support/MeetDriver.h"

namespace tarvello {

/// A meet's work from the import to the last apply, in steps that a test can interrupt anywhere: the import of an event
/// of 48 in three batches, its check-in, the generation of its rounds, and for each round the draw and the apply of
/// each race. The draws depend on `Random` alone, so a second run on another store takes the same steps.
///
/// Runs the steps in turn on a new meet, calling `confirmed` after each one whose saves have all been confirmed, and
/// stops at the first that fails. The import, the generation and a draw are each one transaction.
void runMeetWork(StartedFacade& app, const std::function<void(const QString& step, const MeetDriver&)>& confirmed);

} // namespace tarvello
