/*
 * Turns the untyped values of a call into typed ones and refuses the call when a value does not
 * fit. The readers of Arguments go through optional(), which yields null past the end, so a
 * missing argument fails the same check as one of the wrong type. The references they return point
 * into the Arguments object and must not outlive it.
 */
#include "service/Arguments.h"

#include "service/Refusal.h"

#include <algorithm>

namespace tarvello {
namespace {

void expect(bool holds, size_t index, QLatin1StringView what)
{
    // Callers count from 0 and the message from 1, so index 0 is reported as argument 1.
    if (!holds)
        throw Refusal(Refusal::BAD_CALL, u"Argument %1 of the call must be %2."_s.arg(index + 1).arg(what));
}

} // namespace

const AmfValue& Arguments::optional(size_t index) const
{
    // Static, because the reference to it outlives this call.
    static const AmfValue none;
    return index < m_values.list().size() ? m_values.list()[index] : none;
}

const AmfValue& Arguments::record(size_t index) const
{
    expect(optional(index).isObject(), index, "a record"_L1);
    return optional(index);
}

const AmfList& Arguments::records(size_t index) const
{
    const AmfValue& value = optional(index);
    // An empty list passes, as all_of holds when there is nothing to test.
    expect(value.isList() && std::ranges::all_of(value.list(), &AmfValue::isObject), index, "a list of records"_L1);
    return value.list();
}

QString Arguments::text(size_t index) const
{
    expect(optional(index).isText() || optional(index).isNull(), index, "a text"_L1);
    return optional(index).toText();
}

QString uidOf(const AmfValue& value)
{
    // In access rows "*" stands for every record.
    constexpr qsizetype MAX_LENGTH = 200;
    QString uid = value.toText();
    if (!value.isText() || uid.isEmpty() || uid == u"*" || uid.size() > MAX_LENGTH)
        throw Refusal(Refusal::BAD_CALL, "A record is named without a valid uid.");
    return uid;
}

// A device that created a record has seen it as created before it hears back.
std::optional<qint64> versionSeen(const AmfValue& sent)
{
    const AmfValue& version = sent["version"];
    if (version.isNull())
        return std::nullopt;
    // A sent 0 becomes 1, while 7 stays 7.
    return std::max<qint64>(version.toInteger(), 1);
}

} // namespace tarvello
