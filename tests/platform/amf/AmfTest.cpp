/*
 * Checks the AMF codec at two levels: single AMF3 values through the reader and writer, and whole
 * packets through AmfPacket. Expected bytes are written in a small notation that bytesOf() turns
 * into data, and decode() reads one value from it. Later tests cover the limits on depth and
 * decoded size, the framing of calls, packets in AMF0 and the lenient conversions of AmfValue.
 */
#include "platform/amf/AmfPacket.h"
#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"
#include "support/Testing.h"

namespace tarvello {
namespace {

/// Hexadecimal bytes, with plain text between single quotes.
QByteArray bytesOf(const QByteArray& notation)
{
    // Splitting at the quotes gives hex and text in turn. The flag starts true and flips before
    // use, so the first part is hex: "06 09 'Zo' c3ab" gives 06 09, then the letters Z and o, then
    // c3 ab.
    QByteArray bytes;
    bool quoted = true;
    for (const QByteArray& part : notation.split('\''))
        bytes += (quoted = !quoted) ? part : QByteArray::fromHex(part);
    return bytes;
}

AmfValue decode(const QByteArray& notation)
{
    const QByteArray bytes = bytesOf(notation);
    AmfReader reader(bytes);
    AmfValue value = reader.readAmf3();
    // A reader that stops short of the end would otherwise pass with the right value. Input that
    // makes it throw never gets here.
    EXPECT_TRUE(reader.atEnd()) << notation.data();
    return value;
}

using Case = std::pair<const char*, AmfValue>;

TEST(Amf, WritesAndReadsEachTypeAsTheFormatLaysDown)
{
    const AmfObject point{{{"x", 1}}, "P"};
    // Integers take 7 bits a byte, with the high bit meaning that more follow, and 8 bits in a
    // fourth byte: 128 is 81 00. Past 268,435,455 a double takes over. In a length the lowest bit
    // means that the content follows, so 09 is 4 bytes of text; when it is clear the rest is an
    // index, so 0602 is text 1, the "b". The second point repeats its class by reference, but not
    // its members.
    const Case cases[] = {
        {"01", nullptr},
        {"02", false},
        {"03", true},
        {"04 7f", 127},
        {"04 81 00", 128},
        {"04 81 80 00", 16'384},
        {"04 ff ff 7f", 2'097'151},
        {"04 80 c0 80 00", 2'097'152},
        {"04 bf ff ff ff", 268'435'455},
        {"04 ff ff ff ff", -1},
        {"04 c0 80 80 00", -268'435'456},
        {"05 41b0000000000000", 268'435'456},
        {"05 3ff8000000000000", 1.5},
        {"06 01", ""},
        {"06 09 'Zo' c3ab", "Zoë"},
        {"08 01 408f400000000000", fromMillis(1000)},
        {"0c 05 00ff", QByteArray::fromHex("00ff")},
        {"09 09 01 0601 0603'a' 0603'b' 0602", AmfList{"", "a", "b", "b"}},
        {"09 05 01 0a0b01 03'k' 0401 01  0a01 00 0402 01", AmfList{AmfObject{{{"k", 1}}}, AmfObject{{{"k", 2}}}}},
        {"09 05 01 0a13 03'P' 03'x' 0401  0a01 0401", AmfList{point, point}},
    };
    for (const auto& [notation, value] : cases) {
        AmfWriter writer;
        writer.writeAmf3(value);
        EXPECT_EQ(writer.bytes(), bytesOf(notation));
        EXPECT_EQ(decode(notation), value) << notation;
    }
}

TEST(Amf, ReadsWhatOnlyOtherEncodersWrite)
{
    // References count the containers too: in the list of dates the list is object 0, so 0802
    // means date 1. An array with named keys becomes an object unless the keys are its indexes. An
    // object that refers to itself while it is still being read gets null there.
    const Case cases[] = {
        {"00", nullptr},
        {"05 401c000000000000", 7},
        {"07 09 '<a/>'", "<a/>"},
        {"0b 09 '<a/>'", "<a/>"},
        {"09 05 01 0801 0000000000000000 0802", AmfList{EPOCH, EPOCH}},
        {"09 03 03'k' 03 01 02", AmfObject{{{"k", true}, {"0", false}}}},
        {"09 01 03'0' 03 03'1' 02 01", AmfList{true, false}},
        {"0a 1b 03'P' 03'x' 0401 03'y' 0402 01", AmfObject{{{"x", 1}, {"y", 2}}, "P"}},
        {"0a 07 43'flex.messaging.io.ArrayCollection' 09 03 01 0405", AmfList{5}},
        {"0a 0b 01 05'me' 0a00 01", AmfObject{{{"me", nullptr}}}},
        {"0d 03 00 ffffffff", AmfList{-1}},
        {"0e 03 00 ffffffff", AmfList{4'294'967'295}},
        {"0f 03 01 3ff8000000000000", AmfList{1.5}},
        {"10 03 00 03'*' 0600", AmfList{"*"}},
        {"11 03 00 0409 03", AmfObject{{{"9", true}}}},
    };
    for (const auto& [notation, value] : cases)
        EXPECT_EQ(decode(notation), value) << notation;
}

TEST(Amf, RefusesHostileInput)
{
    // Each list holds the one before it: once to grow deep, twice to grow huge, both in a few bytes.
    const auto chain = [](int length, int copies) {
        // Spells a number in the two-byte form, for values up to 16,383. For 203 the upper part is
        // 1 and the lower 75 (4b), which gives 814b.
        const auto u29 = [](int value) { return QByteArray::number(0x8000 | value >> 7 << 8 | (value & 0x7F), 16); };
        // The outer list is object 0 and the empty list object 1, so list i of the loop becomes
        // object i + 1 and refers to object i, the one before it. With two copies each level
        // doubles: 40 levels take 407 bytes but stand for 2^40 empty lists.
        QByteArray lists = "09" + u29(length * 2 + 3) + "01 090101";
        for (int i = 1; i <= length; ++i)
            lists += "09" + u29(copies * 2 + 1) + "01" + ("09" + u29(i * 2)).repeated(copies);
        return lists;
    };
    const std::pair<QByteArray, QString> cases[] = {
        {"12", "Unknown AMF3 type"},
        {"06 ffffffff", "The data ends too early"},
        {"09 ffffffff 01 01", "The data ends too early"},
        {"06 00", "A reference points to nothing"},
        {"0a 00", "A reference points to nothing"},
        {"0a 05", "A reference points to nothing"},
        {"0a 07 03'X' 01", "An object has a private encoding"},
        {QByteArray("090301").repeated(100'000), "The data is nested too deeply"},
        {chain(100, 1), "The data is nested too deeply"},
        {chain(40, 2), "The data is too large"},
    };
    for (const auto& hostile : cases)
        EXPECT_EQ(errorOf([&] { decode(hostile.first); }), hostile.second) << hostile.first.left(40).data();
}

TEST(Amf, DecodesAPacketOnlyWithinTheAllowanceThatItIsGiven)
{
    // 100,000 texts, all but the first by reference, take 200 KB and some 6 MB once decoded.
    const QByteArray packet = AmfPacket::frame({AmfMessage{"S/m", "/1", AmfList(100'000, "x")}.encode()});
    EXPECT_EQ(AmfPacket::decode(packet).messages.at(0).value.list().size(), 100'000U);
    // 4 << 20 is 4,194,304 bytes, far above the packet's own size but below its decoded size, so
    // it is the latter that counts.
    EXPECT_EQ(errorOf([&] { AmfPacket::decode(packet, 4 << 20); }), "The data is too large");
}

TEST(Amf, CountsWhatEachMessageTakesDecodedAsTheAllowanceDoes)
{
    const QByteArray packet = AmfPacket::frame(
        {AmfMessage{"S/m", "/1", AmfList{"x"}}.encode(), AmfMessage{"S/m", "/2", AmfList(100'000, "x")}.encode()});
    const std::vector<qint64> costs = AmfPacket::decode(packet).decodedBytes;
    ASSERT_EQ(costs.size(), 2U);
    EXPECT_LT(costs[0], 1000);
    EXPECT_GT(costs[1], 1000 * costs[0]);
    // The allowance is inclusive, and the costs of the messages add up to it exactly: their sum
    // suffices, and one byte less does not.
    EXPECT_EQ(AmfPacket::decode(packet, costs[0] + costs[1]).messages.size(), 2U);
    EXPECT_EQ(errorOf([&] { AmfPacket::decode(packet, costs[0] + costs[1] - 1); }), "The data is too large");
}

TEST(Amf, FramesACallWithOneReferenceTableForItsArguments)
{
    // The body is 12 bytes (0c): an AMF0 array of two, 5 bytes, then each argument behind an 11
    // that switches to AMF3. The second is 0600, a reference to the first text, so the table has
    // to outlive the switch.
    EXPECT_EQ(AmfPacket::frame({AmfMessage{"S/m", "/1", AmfList{"a", "a"}}.encode()}),
              bytesOf("0003 0000 0001  0003'S/m' 0002'/1' 0000000c  0a00000002 11 0603'a' 11 0600"));
}

TEST(Amf, ReadsAPacketInAmf0WithUnknownLengthsAndRefusesEveryTruncationOfIt)
{
    // The stated lengths cannot guide the reader: ffffffff means unknown, and the second message
    // states 0 before a full body. In the first message 07 0001 refers to the typed object, as the
    // array around it is object 0.
    const QByteArray bytes = bytesOf("0000  0001 0001'h' 01 ffffffff 11 0603'x'  0003"
                                     "000b'/1/onResult' 0004'null' ffffffff 0a00000006 00401c000000000000 0101"
                                     "  10 0001'P' 0001'k' 0c00000001'v' 000009  07 0001"
                                     "  08 00000001 0001'0' 05 000009  0b 0000000000000000 0000"
                                     "000b'/2/onStatus' 0000 00000000"
                                     "  03 0004'code' 02 0001'7' 000b'description' 02 0002'No' 000009"
                                     "000b'/3/onResult' 0000 ffffffff 11 09 05 01 0603'y' 0600");
    const AmfPacket packet = AmfPacket::decode(bytes);
    const AmfObject typed{{{"k", "v"}}, "P"};
    EXPECT_EQ(packet.headers.at(0).value, AmfValue("x"));
    EXPECT_EQ(packet.messages.at(0).value, AmfValue(AmfList{7, true, typed, typed, AmfList{nullptr}, EPOCH}));
    EXPECT_EQ(AmfFault::fromValue(packet.messages.at(1).value).code, "7");
    EXPECT_EQ(AmfFault::fromValue(packet.messages.at(1).value).message, "No");
    EXPECT_EQ(packet.messages.at(2).value, AmfValue(AmfList{"y", "y"}));

    // With no usable lengths, a cut shows only when a read runs out of data, so each shorter
    // prefix has to end in an AmfError.
    for (qsizetype length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(AmfPacket::decode(bytes.first(length)), AmfError) << length;
}

TEST(Amf, LooseReadersCutNumbersAndAcceptOnlyOneAsTrue)
{
    const AmfList values{"1", 1, true, "true", 2.9, "-2.9", 1e30, "x", nullptr};
    EXPECT_THAT(each(values, &AmfValue::toFlag), ElementsAre(1, 1, 1, 0, 0, 0, 0, 0, 0));
    // Fractions are cut towards zero, so "-2.9" gives -2. What is no number, or is too large as
    // 1e30 is, gives 0.
    EXPECT_THAT(each(values, &AmfValue::toInt), ElementsAre(1, 1, 1, 0, 2, -2, 0, 0, 0));
    EXPECT_THAT(each(values, &AmfValue::toText),
                ElementsAre("1", "1", "true", "true", "2.9", "-2.9", "1e+30", "x", ""));

    EXPECT_EQ(AmfValue(7.0).toWholeNumber(), 7);
    // Unlike toInt(), this neither cuts a fraction nor reads text; both give no value at all.
    EXPECT_FALSE(AmfValue(7.5).toWholeNumber() || AmfValue("7").toWholeNumber());
    EXPECT_EQ(AmfValue("1700000000123").toTime(), fromMillis(1'700'000'000'123));
    EXPECT_EQ(AmfValue(1'700'000'000'123).toText(), "1700000000123");
    EXPECT_FALSE(AmfValue("").toTime() || AmfValue(qQNaN()).toTime());
}

} // namespace
} // namespace tarvello
