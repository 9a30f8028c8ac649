/*
 * Converts single values between rows and the members of transfer records. The overload is picked
 * by the member's type, so the field templates can read any supported member with the same call.
 * Enumerations go the other way, as objects that describe them.
 */
#include "model/dao/Field.h"

#include "platform/base/Error.h"

#include <utility>

namespace tarvello {

void readValue(QString& target, const AmfValue& value)
{
    target = value.toText();
}

void readValue(OptionalText& target, const AmfValue& value)
{
    const QString text = value.toText();
    target = text.isEmpty() ? std::nullopt : OptionalText(text);
}

void readValue(bool& target, const AmfValue& value)
{
    target = value.toFlag();
}

void readValue(int& target, const AmfValue& value)
{
    target = value.toInt();
}

void readValue(quint32& target, const AmfValue& value)
{
    // Read in 64 bits first, so that the range can be checked: 4294967295 is kept, while -1 and
    // 4294967296 both become 0.
    const qint64 number = value.toInteger();
    target = std::in_range<quint32>(number) ? quint32(number) : 0;
}

void readValue(double& target, const AmfValue& value)
{
    target = value.toNumber();
}

void readValue(std::optional<double>& target, const AmfValue& value)
{
    target = value.toOptionalNumber();
}

void readValue(Instant& target, const AmfValue& value)
{
    // The optional overload does the reading, so null and "" give `EPOCH` here, and an unreadable
    // time still raises.
    std::optional<Instant> time;
    readValue(time, value);
    target = time.value_or(EPOCH);
}

void readValue(std::optional<Instant>& target, const AmfValue& value)
{
    target = value.toTime();
    // Null and "" leave the time unset. Anything else that gives no time, such as "soon", raises,
    // and `RecordLayout::fromRow` then skips the row.
    if (!target && !value.isNull() && value != AmfValue(""))
        throw Error("A time is not a number");
}

AmfValue enumToWire(const Enum& value)
{
    return AmfObject{{{u"name"_s, value.name()}, {u"description"_s, value.description()}}};
}

// Chosen at compile time for a `StatusEnum`, which also sends its colours and its place in the
// order.
AmfValue enumToWire(const StatusEnum& value)
{
    return AmfObject{{{u"name"_s, value.name()},
                      {u"description"_s, value.description()},
                      {u"color"_s, value.color()},
                      {u"high_color"_s, value.high_color()},
                      {u"sortSeq"_s, value.sortSeq()}}};
}

} // namespace tarvello
