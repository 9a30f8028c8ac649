#pragma once

namespace tarvello {

/// The check-in flag of a record, which a tap writes alone and at once, beside the flag as the store last confirmed it.
/// A refusal is final, so the flag then goes back to the stored one; after a lost connection it stays, to be written
/// again.
struct CheckInFlag
{
    bool checkedIn = false;
    bool storedCheckIn = false;
};

} // namespace tarvello
