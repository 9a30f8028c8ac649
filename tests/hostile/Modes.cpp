#include "Hostile.h"

namespace tarvello::hostile {

// Each mode lives in a file of its own.
void trickle(const Target& target, Report& report);
void idle(const Target& target, Report& report);
void bombs(const Target& target, Report& report);
void texts(const Target& target, Report& report);
void names(const Target& target, Report& report);
void logins(const Target& target, Report& report);
void crowds(const Target& target, Report& report);
void slow(const Target& target, Report& report);
void heads(const Target& target, Report& report);
void answers(const Target& target, Report& report);
void registrations(const Target& target, Report& report);
void devices(const Target& target, Report& report);
void overlaps(const Target& target, Report& report);
void guessers(const Target& target, Report& report);
void queues(const Target& target, Report& report);
void waiters(const Target& target, Report& report);
void transactions(const Target& target, Report& report);
void commits(const Target& target, Report& report);
void kept(const Target& target, Report& report);
void withheld(const Target& target, Report& report);
void spectators(const Target& target, Report& report);

const std::vector<Mode>& modes()
{
    static const std::vector<Mode> all = {
        {"trickle", "connections that send their requests a line at a time", trickle},
        {"idle", "connections that send nothing", idle},
        {"bombs", "packets that cost the decoder far more than their size", bombs},
        {"texts", "names far beyond their limit, then bursts of full fetches of a short list and of a long one", texts},
        {"names", "registrations, logins and grants under names that look like another", names},
        {"logins", "wrong passwords in one packet, for one name and from one address, and unknown names", logins},
        {"crowds",
         "connections from several addresses, each at its share, that send a line of their request now and "
         "then",
         crowds},
        {"slow", "valid requests sent a byte at a time, back to back, from several addresses", slow},
        {"heads",
         "heads that are large or of many fields, and heads that declare a large or compressed body and send none, "
         "beside an honest import",
         heads},
        {"answers", "connections that ask for large answers and do not read them, then a stop beside them", answers},
        {"registrations", "crowds that register users from two addresses while an official logs in", registrations},
        {"devices", "eight devices that save thousands of competitors at once", devices},
        {"overlaps", "one-call saves that wait for their user's transaction, from two addresses", overlaps},
        {"guessers", "wrong passwords from crowds of addresses at once while an official logs in", guessers},
        {"queues",
         "right passwords from crowds of addresses, more than the turns at hashing can take, while an official "
         "logs in",
         queues},
        {"waiters",
         "one-call saves that wait for their user's transaction, from enough addresses to fill the connections",
         waiters},
        {"transactions",
         "users that open many large transactions and keep them in use or fall silent, beside devices that save",
         transactions},
        {"commits",
         "saves of its user and of another, and its own checkpoints, sent while a transaction replays its writes at "
         "its commit",
         commits},
        {"kept", "packets that decode to much and wait for their user's transaction", kept},
        {"withheld", "packets whose large replies so far wait for their user's transaction, beside an official's fetch",
         withheld},
        {"spectators",
         "crowds of public readers that ask for a whole meet again and again, beside officials who record check-ins "
         "and "
         "finishes",
         spectators},
    };
    return all;
}

} // namespace tarvello::hostile
