#pragma once

#include "platform/amf/AmfFormat.h"
#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfValue.h"

#include <QByteArrayList>

namespace tarvello {

/// Why a call was refused. The texts reach the user as they are.
struct AmfFault
{
    QString code;
    QString message;
    QString detail;

    /// Reads both spellings that services use: `code`/`description` and `faultCode`/`faultString`.
    static AmfFault fromValue(const AmfValue& value);
    AmfValue toValue() const;
};

/// One body of a packet. A call has the method as `target`, an id such as "/1" as `response` and the list of its
/// arguments as `value`; its reply has that id followed by `RESULT` or `STATUS` as `target`.
struct AmfMessage
{
    static constexpr QLatin1StringView RESULT{"/onResult"};
    static constexpr QLatin1StringView STATUS{"/onStatus"};

    QString target;
    QString response;
    AmfValue value;

    static AmfMessage result(const QString& id, AmfValue value) { return {id + RESULT, "null", std::move(value)}; }
    static AmfMessage fault(const QString& id, const AmfFault& fault) { return {id + STATUS, "null", fault.toValue()}; }

    QByteArray encode() const;

    /// The value of a reply as `encode` writes it, and a result around such a value: an answer that many callers
    /// share is encoded once.
    static QByteArray encodeReplyValue(const AmfValue& value);
    static QByteArray encodeResult(const QString& id, const QByteArray& encodedValue);
};

struct AmfHeader
{
    QString name;
    bool mustUnderstand = false;
    AmfValue value;
};

/// The content of one remoting request or response. Encoding and decoding raise `AmfError`.
struct AmfPacket
{
    static constexpr auto CONTENT_TYPE = "application/x-amf";

    std::vector<AmfHeader> headers;
    std::vector<AmfMessage> messages;

    /// What the values of each message took as they were decoded, as the reader's limits count it; empty for a packet
    /// that was not decoded.
    std::vector<qint64> decodedBytes;

    static AmfPacket decode(QByteArrayView bytes, qint64 maxDecodedBytes = AmfReader::MAX_DECODED_BYTES);

    /// The packet around messages that are already encoded, so that a sender can watch its size as it grows.
    static QByteArray frame(const QByteArrayList& messages);
};

} // namespace tarvello
