/*
 * Turns AMF bytes into `AmfValue` trees, consuming the input from the front. `readAmf0()` and
 * `readAmf3()` branch on a marker byte, and the older format can hand a single value over to the
 * newer one. Containers go through `remember()`, which gives them a number in a reference table,
 * and `recall()` answers later references to that number. Along the way `spend()` and `reach()`
 * enforce the limits on size and depth by raising `AmfError`. The tables last until
 * `forgetReferences()`, but the amount spent keeps growing over the reader's life.
 */
#include "platform/amf/AmfReader.h"

#include <algorithm>
#include <utility>

namespace tarvello {
namespace {

constexpr qint64 VALUE_COST = sizeof(AmfObject::Member);
// Comes on top of the `VALUE_COST` charged for the marker, so an empty container costs three times
// `VALUE_COST`.
constexpr qint64 CONTAINER_COST = 2 * VALUE_COST;

/// A text that is not empty takes a block of its own besides its characters.
constexpr qint64 TEXT_COST = 32;

/// The externalized classes whose whole content is the one value that they wrap.
bool isWrapper(const QString& className)
{
    return className == u"flex.messaging.io.ArrayCollection" || className == u"flex.messaging.io.ArrayList"
           || className == u"flex.messaging.io.ObjectProxy";
}

/// An associative array is a list when its keys are 0, 1, 2… and an object otherwise.
AmfValue listOrObject(AmfObject array)
{
    AmfList items;
    for (const auto& [key, value] : array.members) {
        // Order counts too: keys 0, 1 make a list, but 1, 0 or 0, 2 leave an object. An empty
        // array becomes an empty list.
        if (key != QString::number(items.size()))
            return array;
        items.push_back(value);
    }
    return items;
}

template <class Read>
AmfList repeat(quint32 count, Read read)
{
    // The count is only a claim, so the list grows as items really arrive.
    AmfList items;
    while (count-- > 0)
        items.push_back(read());
    return items;
}

template <class Table>
const auto& entryOf(const Table& table, quint32 index)
{
    if (index >= size_t(table.size()))
        throw AmfError("A reference points to nothing");
    return table[index];
}

} // namespace

AmfReader::AmfReader(QByteArrayView bytes, qint64 maxDecodedBytes)
    : m_rest(bytes)
    , m_maxDecodedBytes(maxDecodedBytes)
{
}

void AmfReader::forgetReferences()
{
    m_amf0Objects.clear();
    m_objects.clear();
    m_traits.clear();
    m_strings.clear();
}

QByteArrayView AmfReader::take(qint64 count)
{
    if (count > m_rest.size())
        throw AmfError("The data ends too early");
    // The old view is cut to `count` while `m_rest` moves on: with 10 bytes left, `take(4)`
    // answers the first four and leaves six. The result points into the caller's bytes and owns
    // nothing.
    return std::exchange(m_rest, m_rest.sliced(count)).first(count);
}

void AmfReader::spend(qint64 bytes)
{
    m_spent += bytes;
    if (m_spent > m_maxDecodedBytes)
        throw AmfError("The data is too large");
}

void AmfReader::reach(int depth)
{
    if (depth > MAX_DEPTH)
        throw AmfError("The data is nested too deeply");
    m_deepest = std::max(m_deepest, depth);
}

QString AmfReader::readText(qint64 length)
{
    // Taking the bytes first rejects a false length before any text is built. Each UTF-8 byte is
    // charged as one `QChar`, so 10 bytes cost 32 + 20 = 52.
    const QByteArrayView utf8 = take(length);
    spend(length == 0 ? 0 : TEXT_COST + length * qint64(sizeof(QChar)));
    return QString::fromUtf8(utf8);
}

QString AmfReader::readShortText()
{
    return readText(read<quint16>());
}

AmfValue AmfReader::readDate()
{
    return AmfValue(read<double>()).toTime();
}

template <class Read>
AmfValue AmfReader::remember(std::vector<Referenced>& table, Read read)
{
    // The slot is reserved before the content is read, because references number containers in the
    // order in which they begin: an outer one gets 0 and the first one inside it gets 1.
    const size_t index = table.size();
    table.emplace_back();
    const qint64 spentBefore = m_spent;
    // Starting again from 0 measures this container's own depth; the earlier maximum is merged
    // back at the end.
    const int deepestBefore = std::exchange(m_deepest, 0);

    spend(CONTAINER_COST);
    reach(++m_depth);
    AmfValue value = read();
    --m_depth;

    // Nested reads may have moved the table's entries, hence the access by index. A container
    // entered at depth 3 with one level inside reaches 4; `m_depth` is back at 2, so its height is
    // 2.
    table[index] = {value, m_spent - spentBefore, m_deepest - m_depth};
    m_deepest = std::max(m_deepest, deepestBefore);
    return value;
}

AmfValue AmfReader::recall(const std::vector<Referenced>& table, quint32 index)
{
    const Referenced& entry = entryOf(table, index);
    // A repeated container is charged as if it were written out again, and its height is added to
    // the present depth. Nested references therefore cannot multiply the content beyond the
    // limits.
    spend(entry.cost);
    reach(m_depth + entry.height);
    return entry.value;
}

AmfValue AmfReader::readAmf0()
{
    spend(VALUE_COST);
    switch (const auto marker = Amf0(read<quint8>())) {
    case Amf0::Null:
    case Amf0::Undefined:
    case Amf0::Unsupported:
        return {};
    case Amf0::Number:
        return read<double>();
    case Amf0::Boolean:
        return read<quint8>() != 0;
    case Amf0::String:
        return readShortText();
    case Amf0::LongString:
    case Amf0::XmlDocument:
        return readText(read<quint32>());
    case Amf0::Date: {
        AmfValue date = readDate();
        read<qint16>(); // A time zone, which the format reserves and nobody fills.
        return date;
    }
    case Amf0::Reference:
        return recall(m_amf0Objects, read<quint16>());
    case Amf0::SwitchToAmf3:
        return readAmf3();
    default:
        // Unknown markers also come this way and are refused in `readAmf0Container()`.
        return remember(m_amf0Objects, [&] { return readAmf0Container(marker); });
    }
}

AmfValue AmfReader::readAmf0Container(Amf0 marker)
{
    switch (marker) {
    case Amf0::Object:
        return readAmf0Members({});
    case Amf0::TypedObject:
        return readAmf0Members(readShortText());
    case Amf0::EcmaArray:
        read<quint32>(); // The count is a hint; the end marker decides.
        return listOrObject(readAmf0Members({}));
    case Amf0::StrictArray:
        return repeat(read<quint32>(), [this] { return readAmf0(); });
    default:
        throw AmfError("Unknown AMF0 type");
    }
}

AmfObject AmfReader::readAmf0Members(QString className)
{
    AmfObject object{{}, std::move(className)};
    // An empty name ends the members, and the end marker must follow it.
    for (QString name = readShortText(); !name.isEmpty(); name = readShortText())
        object.members.emplace_back(name, readAmf0());
    if (Amf0(read<quint8>()) != Amf0::ObjectEnd)
        throw AmfError("An object has no end");
    return object;
}

// Reads up to 29 bits, seven per byte while the high bit is set: 0x81 0x00 gives 1 << 7 | 0 = 128.
// A fourth byte contributes all eight of its bits.
quint32 AmfReader::readU29()
{
    quint32 value = 0;
    for (int i = 0; i < 3; ++i) {
        const auto byte = read<quint8>();
        value = value << 7 | (byte & 0x7F);
        if (byte < 0x80)
            return value;
    }
    return value << 8 | read<quint8>();
}

QString AmfReader::readString()
{
    const quint32 header = readU29();
    // The low bit tells a new text from a known one: 7 introduces a text of three bytes, 6 refers
    // to entry 3 of `m_strings`.
    if (!(header & 1)) {
        const QString& known = entryOf(m_strings, header >> 1);
        spend(known.size());
        return known;
    }
    QString text = readText(header >> 1);
    // A header of 1 is the empty text, which AMF3 never numbers; storing it would shift later
    // references.
    if (header > 1) {
        spend(sizeof(QString));
        m_strings.append(text);
    }
    return text;
}

AmfValue AmfReader::readAmf3()
{
    spend(VALUE_COST);
    switch (const auto marker = Amf3(read<quint8>())) {
    case Amf3::Undefined:
    case Amf3::Null:
        return {};
    case Amf3::False:
    case Amf3::True:
        return marker == Amf3::True;
    case Amf3::Integer:
        // The shifts carry the sign from bit 28 upward: 0x1FFFFFFF becomes -8 and then -1.
        return qint32(readU29() << 3) >> 3;
    case Amf3::Double:
        return read<double>();
    case Amf3::String:
        return readString();
    default:
        if (marker > Amf3::Dictionary)
            throw AmfError("Unknown AMF3 type");
        const quint32 header = readU29();
        if (!(header & 1))
            return recall(m_objects, header >> 1);
        // Dates, XML and byte arrays take a slot as well, because AMF3 numbers them together with
        // arrays and objects.
        return remember(m_objects, [&] { return readReferable(marker, header >> 1); });
    }
}

AmfValue AmfReader::readReferable(Amf3 marker, quint32 size)
{
    switch (marker) {
    case Amf3::XmlDocument:
    case Amf3::Xml:
        return readText(size);
    case Amf3::Date:
        return readDate();
    case Amf3::ByteArray:
        spend(size);
        return take(size).toByteArray();
    case Amf3::Array:
        return readArray(size);
    case Amf3::Object:
        return readObject(size);
    case Amf3::Dictionary:
        return readDictionary(size);
    default:
        return readVector(marker, size);
    }
}

AmfValue AmfReader::readArray(quint32 count)
{
    AmfObject named;
    readDynamicMembers(named);
    AmfList items = repeat(count, [this] { return readAmf3(); });
    if (named.members.empty())
        return items;
    // Numbered items follow the named ones, so "a" with two items becomes an object with the keys
    // a, 0 and 1. Named keys 0 and 1 with no items after them still make a list.
    for (size_t i = 0; i < items.size(); ++i)
        named.members.emplace_back(QString::number(i), items[i]);
    return listOrObject(std::move(named));
}

AmfValue AmfReader::readVector(Amf3 marker, quint32 count)
{
    read<quint8>(); // Whether the length is fixed.
    if (marker == Amf3::ObjectVector) {
        // The name is dropped but must be read as a string, since it may take a number in
        // `m_strings`.
        readString(); // The class of the items.
        return repeat(count, [this] { return readAmf3(); });
    }
    return repeat(count, [&]() -> AmfValue {
        // These numbers carry no marker and bypass `readAmf3()`, so their cost is charged here.
        spend(VALUE_COST);
        if (marker == Amf3::DoubleVector)
            return read<double>();
        return marker == Amf3::IntVector ? AmfValue(read<qint32>()) : AmfValue(read<quint32>());
    });
}

AmfValue AmfReader::readDictionary(quint32 count)
{
    read<quint8>(); // Whether the keys are weak.
    AmfObject object;
    while (count-- > 0) {
        // A statement of its own makes sure that the key is read before its value.
        const QString key = readAmf3().toText();
        object.members.emplace_back(key, readAmf3());
    }
    return object;
}

AmfValue AmfReader::readObject(quint32 header)
{
    // Held as a copy, because objects nested in the members may add to `m_traits` and move its
    // entries.
    const Traits traits = readTraits(header);
    if (traits.externalized) {
        if (!isWrapper(traits.className))
            throw AmfError("An object has a private encoding");
        // The wrapper keeps its own slot and depth level, and the value inside gets further ones
        // if it is a container.
        return readAmf3();
    }

    AmfObject object{{}, traits.className};
    spend(traits.className.size());
    for (const QString& name : traits.sealed) {
        spend(name.size());
        object.members.emplace_back(name, readAmf3());
    }
    if (traits.dynamic)
        readDynamicMembers(object);
    return object;
}

AmfReader::Traits AmfReader::readTraits(quint32 header)
{
    if (!(header & 1))
        return entryOf(m_traits, header >> 1);

    // The caller has already shifted off the reference bit. A header of 21 is 2 << 3 | 4 | 1: new
    // traits, dynamic, not externalized, with two sealed names to read.
    Traits traits{.className = readString(), .dynamic = bool(header & 4), .externalized = bool(header & 2)};
    for (quint32 count = traits.externalized ? 0 : header >> 3; count > 0; --count) {
        spend(sizeof(QString));
        traits.sealed.append(readString());
    }
    m_traits.push_back(traits);
    return traits;
}

void AmfReader::readDynamicMembers(AmfObject& object)
{
    for (QString name = readString(); !name.isEmpty(); name = readString())
        object.members.emplace_back(name, readAmf3());
}

} // namespace tarvello
