#include "Hostile.h"

#include <QFile>
#include <QtEndian>

#include <thread>

namespace tarvello::hostile {
namespace {

constexpr double MEGABYTE = 1 << 20;

QByteArray bigEndian(auto value)
{
    QByteArray bytes(sizeof value, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray u29(quint32 value)
{
    QByteArray bytes;
    if (value >= 0x200000) {
        for (const int shift : {22, 15, 8})
            bytes.append(char(0x80 | (value >> shift & 0x7F)));
        return bytes.append(char(value & 0xFF));
    }
    for (int shift = value >= 0x4000 ? 14 : value >= 0x80 ? 7 : 0; shift > 0; shift -= 7)
        bytes.append(char(0x80 | (value >> shift & 0x7F)));
    return bytes.append(char(value & 0x7F));
}

/// A packet of one call whose argument is an object of `names` sealed members, each name given by `name` after the
/// first, followed by empty values up to `bytes` in all: the decoder holds every name before it meets the first value.
QByteArray sealedNames(quint32 names, const QByteArray& name, qsizetype bytes)
{
    QByteArray object = "\x0a" + u29(names << 4 | 3)
                        + "\x01\x05"
                          "ab";
    object += name.repeated(names - 1);
    const auto shortText = [](const QByteArray& text) { return bigEndian(quint16(text.size())) + text; };
    const QByteArray head = shortText("v1/MeetService/GetAll") + shortText("/1");
    object += QByteArray(std::max<qsizetype>(0, bytes - object.size() - head.size() - 20), '\x01');
    const QByteArray content = "\x0a" + bigEndian(quint32(1)) + "\x11" + object;
    return AmfPacket::frame({head + bigEndian(quint32(content.size())) + content});
}

/// The peak that the kernel reports counts from here.
void resetPeak(int pid)
{
    QFile peak(u"/proc/%1/clear_refs"_s.arg(pid));
    if (peak.open(QIODevice::WriteOnly))
        peak.write("5");
}

/// Sends `packet` from `count` connections at once, while another address calls, and checks the service's memory once
/// it has closed them all.
void burst(const Target& target, Report& report, const QString& kind, const QByteArray& packet, int count)
{
    ordinaryCall("127.0.0.1", target);
    const qint64 before = residentBytes(target.pid);
    resetPeak(target.pid);

    std::vector<int> statuses(static_cast<size_t>(count), 0);
    {
        Bystander bystander(target);
        std::vector<std::jthread> senders;
        const QByteArray request = remotingRequest(packet);
        for (int& status : statuses)
            senders.emplace_back(
                [&] { status = exchange("127.0.0.1", target, request, Millis(120'000), true).status; });
        senders.clear();
        bystander.stop();
        bystander.report(report);
    }
    report.note(u"%1 packets of %2 MB, %3"_s.arg(count).arg(packet.size() / MEGABYTE, 0, 'f', 1).arg(kind), count, "");
    for (const int status : {400, 503})
        report.note(u"of them refused with %1"_s.arg(status), double(std::ranges::count(statuses, status)), "");
    report.figure("refused with anything else",
                  double(count - std::ranges::count(statuses, 400) - std::ranges::count(statuses, 503)), 0, "");
    report.figure("peak resident size", peakResidentBytes(target.pid) / MEGABYTE, 512, "MB");
    // The service gives back what the refused took as it ends them, on a machine busy with other work a moment later.
    const qint64 limit = before + 50 * qint64(MEGABYTE);
    for (const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
         residentBytes(target.pid) > limit && Clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    report.figure("resident size after", residentBytes(target.pid) / MEGABYTE, limit / MEGABYTE, "MB");
}

} // namespace

/// Packets that cost the decoder far more than their size: 8,000,000 member names by reference in 15 MB, and the same
/// count written out, each a text of its own.
void bombs(const Target& target, Report& report)
{
    constexpr qsizetype BYTES = 15 << 20;
    const int count = target.quick ? 4 : 16;
    burst(target, report, "names by reference", sealedNames(8'000'000, "\x00"_ba, BYTES), count);
    burst(target, report, "names written out",
          sealedNames(5'000'000,
                      "\x05"
                      "ab"_ba,
                      BYTES),
          count);
}

} // namespace tarvello::hostile
