/*
 * Encodes values into one growing buffer: writeAmf3 writes a marker and then the content, and
 * writeList and writeObject call it again for what they hold. Texts and traits are numbered in the
 * order they are first written, and a repeat is written as its number, so the bytes can only be
 * read from the writer's start and in order. An AmfError leaves what was written before it in the
 * buffer.
 */
#include "platform/amf/AmfWriter.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tarvello {
namespace {

constexpr qint64 U29_END = 1 << 29;

} // namespace

void AmfWriter::writeAmf3(const AmfValue& value)
{
    switch (value.type()) {
    case AmfValue::Null:
        return write(Amf3::Null);
    case AmfValue::Boolean:
        return write(value.toFlag() ? Amf3::True : Amf3::False);
    case AmfValue::Number:
        return writeNumber(value);
    case AmfValue::Text:
        write(Amf3::String);
        return writeString(value.text());
    case AmfValue::Date:
        write(Amf3::Date);
        // Writes the byte 0x01, whose set low bit says that the date follows and is no reference.
        writeInlineSize(0);
        return write(value.toNumber());
    case AmfValue::Bytes:
        write(Amf3::ByteArray);
        writeInlineSize(value.bytes().size());
        m_bytes.append(value.bytes());
        return;
    case AmfValue::List:
        return writeList(value.list());
    case AmfValue::Object:
        return writeObject(value.object());
    }
}

void AmfWriter::writeSwitched(const AmfValue& value)
{
    write(Amf0::SwitchToAmf3);
    writeAmf3(value);
}

void AmfWriter::writeShortText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The limit of 65535 counts UTF-8 bytes, not characters, and is checked before anything is
    // written.
    if (!std::in_range<quint16>(utf8.size()))
        throw AmfError("A name is too long");
    write(quint16(utf8.size()));
    m_bytes.append(utf8);
}

void AmfWriter::writeU29(qint64 value)
{
    // Inline sizes arrive shifted by one bit, so the longest that passes is 268435455.
    if (value >= U29_END)
        throw AmfError("A value is too large");

    // Seven bits to a byte, but the fourth byte holds eight.
    const int lastBits = value < (1 << 21) ? 7 : 8;
    // Leading zero groups are skipped in the short forms: 300 becomes 0x82 0x2C. The four-byte
    // form writes all its groups, as only a fourth byte holds eight bits: 0x200000 becomes 0x80
    // 0xC0 0x80 0x00.
    for (int shift = lastBits + 14; shift >= lastBits; shift -= 7) {
        if (value >> shift != 0 || lastBits == 8)
            write(quint8(value >> shift | 0x80));
    }
    write(quint8(value & ((1 << lastBits) - 1)));
}

void AmfWriter::writeNumber(const AmfValue& number)
{
    const auto whole = number.toWholeNumber();
    if (whole && *whole >= -U29_END / 2 && *whole < U29_END / 2) {
        write(Amf3::Integer);
        // The mask turns a negative number into 29-bit two's complement: -1 becomes 0x1FFFFFFF.
        writeU29(*whole & (U29_END - 1));
    } else {
        write(Amf3::Double);
        write(number.toOptionalNumber().value_or(std::numeric_limits<double>::quiet_NaN()));
    }
}

void AmfWriter::writeString(const QString& text)
{
    // An empty text has no reference number, so it must stay out of the table.
    if (text.isEmpty())
        return writeInlineSize(0);
    // A new text is inserted as 0, which means not written yet. The table's size then already
    // counts it: the first text stores 1 and is later referenced as 0.
    qsizetype& known = m_strings[text];
    if (known != 0)
        return writeU29((known - 1) << 1);
    known = m_strings.size();

    appendUtf8(text);
}

// Names and most values are plain ASCII, which is copied straight into the bytes without a text in between.
void AmfWriter::appendUtf8(QStringView text)
{
    constexpr char16_t LAST_ASCII = 0x7f;
    if (!std::ranges::all_of(text, [](QChar c) { return c.unicode() <= LAST_ASCII; })) {
        const QByteArray utf8 = text.toUtf8();
        writeInlineSize(utf8.size());
        m_bytes.append(utf8);
        return;
    }
    writeInlineSize(text.size());
    // Must be taken after the size is written, as that moves the place where the text starts.
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + text.size());
    std::ranges::transform(text, m_bytes.data() + start, [](QChar c) { return char(c.unicode()); });
}

void AmfWriter::writeList(const AmfList& list)
{
    write(Amf3::Array);
    writeInlineSize(qint64(list.size()));
    // The empty name ends the array's named part, which is always empty here.
    writeString({});
    for (const AmfValue& item : list)
        writeAmf3(item);
}

void AmfWriter::writeObject(const AmfObject& object)
{
    write(Amf3::Object);
    // An object without a class name writes each name beside its value. One with a class name puts
    // the names in its traits, and the values follow in the same order.
    const bool dynamic = object.className.isEmpty();
    QStringList sealed;
    if (!dynamic) {
        for (const auto& member : object.members)
            sealed.append(member.first);
    }
    writeTraits(object.className, sealed);

    for (const auto& [name, value] : object.members) {
        // An empty name would be read as the end of the members.
        if (dynamic && name.isEmpty())
            throw AmfError("A member has no name");
        if (dynamic)
            writeString(name);
        writeAmf3(value);
    }
    if (dynamic)
        writeString({});
}

void AmfWriter::writeTraits(const QString& className, const QStringList& sealed)
{
    constexpr int REFERENCE = 0b01, SEALED = 0b0011, DYNAMIC = 0b1011;

    const std::pair traits(className, sealed);
    // The order of the names is part of the key, so the same members in another order get traits
    // of their own.
    if (const auto known = m_traits.constFind(traits); known != m_traits.cend())
        return writeU29(*known << 2 | REFERENCE);

    m_traits.insert(traits, m_traits.size());
    // Two sealed names give 2 << 4 | 3, which is 35.
    writeU29(sealed.size() << 4 | (className.isEmpty() ? DYNAMIC : SEALED));
    writeString(className);
    for (const QString& name : sealed)
        writeString(name);
}

} // namespace tarvello
