#include "Hostile.h"

namespace tarvello::hostile {

// Each mode lives in a file of its own.
void trickle(const Target& target, Report& report);
void idle(const Target& target, Report& report);
void bombs(const Target& target, Report& report);

const std::vector<Mode>& modes()
{
    static const std::vector<Mode> all = {
        {"trickle", "connections that send their requests a line at a time", trickle},
        {"idle", "connections that send nothing", idle},
        {"bombs", "packets that cost the decoder far more than their size", bombs},
    };
    return all;
}

} // namespace tarvello::hostile
