#include "platform/amf/AmfPacket.h"
#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"

#include <cstdlib>

using namespace tarvello;

namespace {

QByteArray encode(const AmfValue& value)
{
    AmfWriter writer;
    writer.writeAmf3(value);
    return writer.bytes();
}

/// What was decoded must survive the loose readers, and our own encoding of it must decode to the same again.
void check(const AmfValue& value)
{
    value.toText();
    value.toInt();
    value.toTime();
    AmfFault::fromValue(value);

    const QByteArray once = encode(value);
    try {
        const QByteArray twice = encode(AmfReader(once).readAmf3());
        // Qt drops a byte order mark at the start of a text each time it decodes one.
        if (once != twice && !once.contains("\xEF\xBB\xBF"))
            std::abort();
    } catch (const AmfError& error) {
        // A value just within the limits can pass them in its new form.
        if (!QByteArray(error.what()).startsWith("The data is") && !once.contains("\xEF\xBB\xBF"))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    try {
        check(AmfReader(bytes).readAmf3());
    } catch (const AmfError&) {
    }
    try {
        for (const AmfMessage& message : AmfPacket::decode(bytes).messages)
            check(message.value);
    } catch (const AmfError&) {
    }
    return 0;
}
