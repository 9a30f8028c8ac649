/*
 * Stores a value in a variant whose index doubles as its type, and reads it loosely on request.
 * The numeric readers build on one another: toOptionalNumber decides what counts as a number,
 * toOptionalInteger adds a range check, and toInt, toWholeNumber and toTime narrow that further.
 * Accessors that answer a reference fall back to a static empty value, so a mismatch never leaves
 * a dangling reference.
 */
#include "platform/amf/AmfValue.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvello {

AmfValue::AmfValue(QString text)
    : m_value(std::move(text))
{
}

AmfValue::AmfValue(QLatin1StringView text)
    : m_value(QString(text))
{
}

AmfValue::AmfValue(const char* text)
    : m_value(QString(text))
{
}

AmfValue::AmfValue(AmfTime date)
    : m_value(date)
{
}

AmfValue::AmfValue(QByteArray bytes)
    : m_value(std::move(bytes))
{
}

AmfValue::AmfValue(AmfList list)
    : m_value(std::make_shared<const AmfList>(std::move(list)))
{
}

AmfValue::AmfValue(AmfObject object)
    : m_value(std::make_shared<const AmfObject>(std::move(object)))
{
}

std::optional<QString> AmfValue::toOptionalText() const
{
    switch (type()) {
    case Text:
        return std::get<Text>(m_value);
    case Boolean:
        return std::get<Boolean>(m_value) ? "true" : "false";
    case Number:
        // Whole numbers go through the integer and so are written without an exponent or a
        // fraction: 3.0 gives "3".
        if (const auto whole = toWholeNumber())
            return QString::number(*whole);
        return QString::number(std::get<Number>(m_value), 'g', QLocale::FloatingPointShortest);
    default:
        return std::nullopt;
    }
}

std::optional<double> AmfValue::toOptionalNumber() const
{
    bool readable = true;
    double number = 0;
    switch (type()) {
    case Number:
        number = std::get<Number>(m_value);
        break;
    case Text:
        number = std::get<Text>(m_value).toDouble(&readable);
        break;
    case Boolean:
        return std::get<Boolean>(m_value) ? 1 : 0;
    case Date:
        return double(std::get<Date>(m_value).time_since_epoch().count());
    default:
        return std::nullopt;
    }
    return readable && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<qint64> AmfValue::toOptionalInteger() const
{
    const auto number = toOptionalNumber();
    // The range is checked first because casting a double that does not fit is undefined.
    return number && std::abs(*number) < 0x1p63 ? std::optional(qint64(*number)) : std::nullopt;
}

int AmfValue::toInt() const
{
    const qint64 integer = toInteger();
    // A number beyond int reads as 0 and is not clamped: 3000000000 gives 0.
    return std::in_range<int>(integer) ? int(integer) : 0;
}

std::optional<qint64> AmfValue::toWholeNumber() const
{
    const auto integer = isNumber() ? toOptionalInteger() : std::nullopt;
    // The cut integer must equal the number it came from: 2.5 becomes 2 and is refused.
    return integer && double(*integer) == std::get<Number>(m_value) ? integer : std::nullopt;
}

bool AmfValue::toFlag() const
{
    return isText() ? std::get<Text>(m_value) == u"1" : toOptionalNumber() == 1;
}

std::optional<AmfTime> AmfValue::toTime() const
{
    // Without this exception true would read as one millisecond after the epoch.
    const auto millis = type() == Boolean ? std::nullopt : toOptionalInteger();
    return millis ? std::optional(AmfTime(std::chrono::milliseconds(*millis))) : std::nullopt;
}

QByteArray AmfValue::bytes() const
{
    return type() == Bytes ? std::get<Bytes>(m_value) : QByteArray();
}

const QString& AmfValue::text() const
{
    static const QString none;
    return isText() ? std::get<Text>(m_value) : none;
}

const AmfList& AmfValue::list() const
{
    static const AmfList none;
    return isList() ? *std::get<List>(m_value) : none;
}

const AmfObject& AmfValue::object() const
{
    static const AmfObject none;
    return isObject() ? *std::get<Object>(m_value) : none;
}

const QString& AmfValue::className() const
{
    return object().className;
}

const AmfValue& AmfValue::operator[](QAnyStringView name) const
{
    static const AmfValue none;
    const AmfValue* member = object().find(name);
    // A missing member and a null one look the same here; has() tells them apart. Chained lookups
    // work, since null has no members either.
    return member ? *member : none;
}

bool AmfValue::has(QAnyStringView name) const
{
    return object().find(name) != nullptr;
}

bool AmfValue::operator==(const AmfValue& other) const
{
    if (type() != other.type())
        return false;
    // The variant would compare the shared pointers by address, so lists and objects are compared
    // by content.
    if (isList())
        return list() == other.list();
    return isObject() ? object() == other.object() : m_value == other.m_value;
}

// Searches in order, so the first of several equal names wins. The answer points into `members`
// and is invalid once that vector reallocates.
const AmfValue* AmfObject::find(QAnyStringView name) const
{
    // Member names are ASCII, so their lengths agree in every encoding.
    const auto found = std::ranges::find_if(members, [name](const Member& member) {
        return member.first.size() == name.size() && QAnyStringView::equal(member.first, name);
    });
    return found == members.end() ? nullptr : &found->second;
}

AmfObject& AmfObject::set(const QString& name, AmfValue value)
{
    // Replacing in place keeps the order of the members.
    const auto found = std::ranges::find(members, name, &Member::first);
    if (found == members.end())
        members.emplace_back(name, std::move(value));
    else
        found->second = std::move(value);
    return *this;
}

} // namespace tarvello
