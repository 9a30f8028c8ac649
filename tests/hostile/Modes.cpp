#include "Hostile.h"

namespace tarvello::hostile {

// Each mode lives in a file of its own.
void trickle(const Target& target, Report& report);
void idle(const Target& target, Report& report);
void bombs(const Target& target, Report& report);
void texts(const Target& target, Report& report);
void names(const Target& target, Report& report);
void logins(const Target& target, Report& report);

const std::vector<Mode>& modes()
{
    static const std::vector<Mode> all = {
        {"trickle", "connections that send their requests a line at a time", trickle},
        {"idle", "connections that send nothing", idle},
        {"bombs", "packets that cost the decoder far more than their size", bombs},
        {"texts", "names far beyond their limit, then bursts of full fetches of a short list and of a long one", texts},
        {"names", "registrations, logins and grants under names that look like another", names},
        {"logins", "wrong passwords in one packet, for one name and from one address, and unknown names", logins},
    };
    return all;
}

} // namespace tarvello::hostile
