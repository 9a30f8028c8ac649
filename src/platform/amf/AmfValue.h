#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <concepts>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace tarvello {

class AmfValue;
struct AmfObject;

/// Beware that `AmfList{list}` may copy the list; a list that holds one list is `AmfList{AmfValue(list)}`.
using AmfList = std::vector<AmfValue>;
using AmfTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// One value of a remote call or reply. It cannot change, so copies share their lists and objects.
///
/// Peers type their values loosely, so the `to…` readers take whatever can sensibly be read and never raise.
class AmfValue
{
public:
    enum Type { Null, Boolean, Number, Text, Date, Bytes, List, Object };

    AmfValue() = default;
    AmfValue(std::nullptr_t) {}
    AmfValue(QString text);
    AmfValue(QLatin1StringView text);
    AmfValue(const char* text);
    AmfValue(AmfTime date);
    AmfValue(QByteArray bytes);
    AmfValue(AmfList list);
    AmfValue(AmfObject object);

    template <class T>
    requires std::is_arithmetic_v<T> AmfValue(T value)
        : m_value(std::conditional_t<std::same_as<T, bool>, bool, double>(value))
    {
    }

    template <class T>
    AmfValue(const std::optional<T>& value)
        : AmfValue(value ? AmfValue(*value) : AmfValue())
    {
    }

    Type type() const { return Type(m_value.index()); }
    bool isNull() const { return type() == Null; }
    bool isNumber() const { return type() == Number; }
    bool isText() const { return type() == Text; }
    bool isList() const { return type() == List; }
    bool isObject() const { return type() == Object; }

    /// A text, or a number or truth value written out; unset for anything else.
    std::optional<QString> toOptionalText() const;
    QString toText() const { return toOptionalText().value_or(QString()); }

    /// A finite number, also from a text, a truth value (1, 0) or a date (milliseconds); unset for anything else.
    std::optional<double> toOptionalNumber() const;
    double toNumber() const { return toOptionalNumber().value_or(0); }

    /// The number cut towards zero; unset when there is none or it does not fit.
    std::optional<qint64> toOptionalInteger() const;
    qint64 toInteger() const { return toOptionalInteger().value_or(0); }
    int toInt() const;

    /// Set only for a number (not a text) without a fraction, however it was encoded.
    std::optional<qint64> toWholeNumber() const;

    /// True for "1", 1 and true alone.
    bool toFlag() const;

    /// A date, or milliseconds since 1970 as a number or a text.
    std::optional<AmfTime> toTime() const;

    /// These are empty for a value of another type.
    const QString& text() const;
    QByteArray bytes() const;
    const AmfList& list() const;
    const AmfObject& object() const;
    const QString& className() const;

    /// A member of an object; null when it is missing or this is no object.
    const AmfValue& operator[](QAnyStringView name) const;
    bool has(QAnyStringView name) const;

    bool operator==(const AmfValue& other) const;

private:
    std::variant<std::monostate, bool, double, QString, AmfTime, QByteArray, std::shared_ptr<const AmfList>,
                 std::shared_ptr<const AmfObject>>
        m_value;
};

/// Named members in their order: `AmfObject{{{"uid", uid}, {"version", 3}}, "alias"}`. No class name means untyped.
struct AmfObject
{
    using Member = std::pair<QString, AmfValue>;

    std::vector<Member> members;
    QString className;

    const AmfValue* find(QAnyStringView name) const;

    /// Replaces the member of that name, or appends it.
    AmfObject& set(const QString& name, AmfValue value);

    bool operator==(const AmfObject&) const = default;
};

} // namespace tarvello
