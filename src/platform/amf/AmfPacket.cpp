/*
 * Converts remoting packets between bytes and headers, messages and faults. Decoding runs one
 * reader over the whole packet, so its spending limit covers all values together, while references
 * start afresh with each value. For sending, messages are encoded one by one and `frame()` then
 * puts the version and the counts before them.
 */
#include "platform/amf/AmfPacket.h"

#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"

#include <utility>

namespace tarvello {
namespace {

constexpr quint16 AMF3_VERSION = 3;

/// The stated length is ignored: encoders also write 0 or -1 for "unknown", and a value shows where it ends.
AmfValue readContent(AmfReader& reader)
{
    reader.read<quint32>();
    // Reference numbers count from the start of each header or message value, so entries left from
    // the one before would shift them.
    reader.forgetReferences();
    return reader.readAmf0();
}

QByteArray withHead(const QString& target, const QString& response, const QByteArray& content)
{
    AmfWriter head;
    head.writeShortText(target);
    head.writeShortText(response);
    head.write(quint32(content.size()));
    return head.bytes() + content;
}

} // namespace

AmfFault AmfFault::fromValue(const AmfValue& value)
{
    const auto either = [&](const char* name, const char* otherName) {
        return value[value[name].isNull() ? otherName : name].toText();
    };
    // A bare value becomes the message, with code and detail left empty.
    if (!value.isObject())
        return {.message = value.toText()};
    return {either("faultCode", "code"), either("faultString", "description"), either("faultDetail", "details")};
}

AmfValue AmfFault::toValue() const
{
    return AmfObject{{{"faultCode", code}, {"faultString", message}, {"faultDetail", detail}}};
}

// The head holds no references, so head and content share one writer; the length is filled in last.
QByteArray AmfMessage::encode() const
{
    AmfWriter writer;
    writer.writeShortText(target);
    writer.writeShortText(response);
    const qsizetype lengthAt = writer.bytes().size();
    writer.write(quint32(0));

    // A list for a method target is a call's arguments, written one by one. A target with a
    // leading slash, such as "/1/onResult", is a reply, and its list stays a single value.
    if (value.isList() && !target.startsWith(u'/')) {
        writer.write(Amf0::StrictArray);
        writer.write(quint32(value.list().size()));
        for (const AmfValue& argument : value.list())
            writer.writeSwitched(argument);
    } else {
        writer.writeSwitched(value);
    }
    // For "/1/onResult" and "null" the two texts take 13 and 6 bytes, so `lengthAt` is 19. A total
    // of 40 bytes then gives 40 - 19 - 4 = 17 for the content.
    writer.writeAt(lengthAt, quint32(writer.bytes().size() - lengthAt - sizeof(quint32)));
    return writer.bytes();
}

QByteArray AmfMessage::encodeReplyValue(const AmfValue& value)
{
    AmfWriter content;
    content.writeSwitched(value);
    return content.bytes();
}

QByteArray AmfMessage::encodeResult(const QString& id, const QByteArray& encodedValue)
{
    return withHead(id + RESULT, "null", encodedValue);
}

AmfPacket AmfPacket::decode(QByteArrayView bytes, qint64 maxDecodedBytes)
{
    AmfReader reader(bytes, maxDecodedBytes);
    if (reader.read<quint16>() > AMF3_VERSION)
        throw AmfError("This is not an AMF packet");

    AmfPacket packet;
    // The braces guarantee evaluation from left to right, which the reads need because each one
    // advances the reader.
    for (int count = reader.read<quint16>(); count > 0; --count)
        packet.headers.push_back({reader.readShortText(), reader.read<quint8>() != 0, readContent(reader)});
    for (int count = reader.read<quint16>(); count > 0; --count) {
        // `spent()` is a running total, so the difference is this message's share, its target and
        // response texts included.
        const qint64 before = reader.spent();
        packet.messages.push_back({reader.readShortText(), reader.readShortText(), readContent(reader)});
        packet.decodedBytes.push_back(reader.spent() - before);
    }
    return packet;
}

QByteArray AmfPacket::frame(const QByteArrayList& messages)
{
    // The count is written in 16 bits, so 65535 messages are the most that fit.
    if (!std::in_range<quint16>(messages.size()))
        throw AmfError("A packet has too many messages");

    AmfWriter head;
    head.write(AMF3_VERSION);
    head.write(quint16(0));
    head.write(quint16(messages.size()));
    return head.bytes() + messages.join();
}

} // namespace tarvello
