#include "Hostile.h"

#include <thread>

namespace tarvello::hostile {

/// Crowds from 2 addresses that register new users as fast as they are answered, while an official logs in from
/// another: the official is let in every time, at once.
void registrations(const Target& target, Report& report)
{
    if (registerAs("127.0.0.1", target, "official").token.isEmpty())
        return report.fail("the official cannot register");
    const int callers = target.quick ? 24 : 120;
    const Millis duration(target.quick ? 4000 : 45'000);
    std::atomic<bool> done = false;
    std::atomic<int> made = 0;
    {
        std::vector<std::jthread> crowd;
        for (int i = 0; i < 2 * callers; ++i)
            crowd.emplace_back([&, i] {
                const QByteArray from = i % 2 == 0 ? "127.0.12.1" : "127.0.12.2";
                for (int n = 0; !done; ++n)
                    made += !registerAs(from.constData(), target, u"crowd%1-%2"_s.arg(i).arg(n)).token.isEmpty();
            });
        const Logins logins = officialLogsIn(target, duration);
        done = true;
        logins.report(report);
    }
    report.note(u"users registered by %1 callers from 2 addresses"_s.arg(2 * callers), made, "");
}

/// 8 devices that each save 5,000 competitors and their entries at once, in a transaction, and then 8 that save them
/// call by call: every one of them succeeds.
void devices(const Target& target, Report& report)
{
    constexpr int DEVICES = 8;
    const int competitors = target.quick ? 500 : 5000;
    for (const bool inTransaction : {true, false}) {
        std::vector<Saving> savings(DEVICES);
        {
            std::vector<std::jthread> running;
            for (int i = 0; i < DEVICES; ++i)
                running.emplace_back([&, i] {
                    const QByteArray from = "127.0.13." + QByteArray::number(i + 1);
                    savings[size_t(i)] =
                        saveCompetitors(from.constData(), target, u"device%1%2"_s.arg(i).arg(inTransaction ? "t" : "c"),
                                        competitors, inTransaction);
                });
        }
        const QString kind = inTransaction ? "in a transaction" : "call by call";
        const auto failed = std::ranges::count_if(
            savings, [](const Saving& one) { return one.refused > 0 || one.stored != one.expected; });
        report.figure(u"devices of %1 whose saving %2 failed"_s.arg(DEVICES).arg(kind), double(failed), 0, "");
        for (const Saving& saving : savings) {
            if (saving.refused > 0) {
                report.fail(saving.firstRefusal);
                break;
            }
        }
    }
}

} // namespace tarvello::hostile
