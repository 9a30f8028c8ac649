#pragma once

#include "enum/StatusEnum.h"
#include "model/to/BaseTO.h"
#include "platform/amf/AmfValue.h"

namespace tarvello {

/// One field of a transfer record: its name on the way out, its key in the service's rows and its local column.
/// An empty name means that it does not go that way.
struct Field
{
    using Getter = std::function<AmfValue(const BaseTO&)>;
    using Setter = std::function<void(BaseTO&, const AmfValue&)>;

    /// Has no local column.
    Field remoteOnly() const { return storedIn({}); }

    Field storedIn(const QString& name) const
    {
        return changed([&](Field& field) { field.column = name; });
    }

    /// The local column is written with this SQL expression, whatever the record holds.
    Field storedAs(const QString& sql) const
    {
        return changed([&](Field& field) { field.expression = sql; });
    }

    /// Read from a local row that supplies it, and never written.
    Field computed() const
    {
        return changed([](Field& field) { field.isComputed = true; });
    }

    /// An unset value is stored as "" in place of NULL.
    Field neverNull() const
    {
        return changed([](Field& field) {
            field.stored = [stored = field.stored](const BaseTO& to) { return AmfValue(stored(to).toText()); };
        });
    }

    /// Each row's value passes through `convert` first; `convertLocal` takes its place for local rows.
    using Conversion = AmfValue (*)(const AmfValue&);
    Field readThrough(Conversion convert, Conversion convertLocal = nullptr) const
    {
        return changed([&](Field& field) {
            field.remoteConversion = convert;
            field.localConversion = convertLocal ? convertLocal : convert;
        });
    }

    QString member;
    QString key;
    QString column;
    Getter sent;
    Getter stored;
    Setter read;
    Conversion remoteConversion = nullptr;
    Conversion localConversion = nullptr;
    QString expression;
    bool isComputed = false;

private:
    template <class Change>
    Field changed(Change change) const
    {
        Field field = *this;
        change(field);
        return field;
    }
};

// How a value of each type is read from a row. A time that is no number raises an `Error`.
void readValue(QString& target, const AmfValue& value);
void readValue(OptionalText& target, const AmfValue& value); ///< "" reads as unset.
void readValue(bool& target, const AmfValue& value);
void readValue(int& target, const AmfValue& value);
void readValue(quint32& target, const AmfValue& value);
void readValue(double& target, const AmfValue& value);
void readValue(std::optional<double>& target, const AmfValue& value);
void readValue(Instant& target, const AmfValue& value);
void readValue(std::optional<Instant>& target, const AmfValue& value);

AmfValue enumToWire(const Enum& value);
AmfValue enumToWire(const StatusEnum& value);

/// A member that only travels out; `write` makes its value from a `TO`.
template <class TO, class Write>
Field sentField(const char* member, Write write)
{
    Field field{.member = member};
    field.sent = [write](const BaseTO& to) { return AmfValue(std::invoke(write, static_cast<const TO&>(to))); };
    return field;
}

template <class TO, class Value>
Field sentField(const char* member, Value TO::*value)
{
    return sentField<TO, Value TO::*>(member, value);
}

/// A field whose local column is named as its key is.
template <class TO, class Value>
Field field(const char* member, const char* key, Value TO::*value)
{
    Field field = sentField(member, value);
    field.key = field.column = key;
    field.stored = field.sent;
    field.read = [value](BaseTO& to, const AmfValue& held) { readValue(static_cast<TO&>(to).*value, held); };
    return field;
}

/// An enumeration travels out as an object and is stored by its name. A row without one reads as `missing`.
template <class TO, class E>
Field field(const char* member, const char* key, std::optional<E> TO::*value, E missing)
{
    Field field =
        sentField<TO>(member, [value](const TO& to) { return to.*value ? enumToWire(*(to.*value)) : AmfValue(); });
    field.key = field.column = key;
    field.stored = [value](const BaseTO& to) {
        const auto& held = static_cast<const TO&>(to).*value;
        return held ? AmfValue(held->name()) : AmfValue();
    };
    field.read = [value, missing](BaseTO& to, const AmfValue& held) {
        const OptionalText name = held.toOptionalText();
        static_cast<TO&>(to).*value = name ? E::getNameEnum(name) : missing;
    };
    return field;
}

} // namespace tarvello
