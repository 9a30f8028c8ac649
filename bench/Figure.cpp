/*
 * Turns figures into JSON lines for other processes and back, and into an aligned table for
 * people.
 */
#include "Figure.h"

#include "platform/base/Text.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tarvello {

QByteArray Figure::json() const
{
    QJsonObject object{{"name", name}, {"value", value}, {"limit", limit}, {"unit", unit}};
    // Fields with their usual value are left out: `fromJson` reads a missing note as empty and a
    // missing `sound` as true.
    if (!note.isEmpty())
        object.insert("note", note);
    if (!sound)
        object.insert("sound", false);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

Figure Figure::fromJson(const QByteArray& line)
{
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    return {object["name"].toString(), object["value"].toDouble(), object["limit"].toDouble(),
            object["unit"].toString(), object["note"].toString(),  object["sound"].toBool(true)};
}

QString Figure::table(const QList<Figure>& figures)
{
    // Negative widths align to the left and positive ones to the right, so numbers line up at
    // their last digit. Trimming removes the padding where the note is empty.
    const auto row = [](const QString& name, const QString& value, const QString& limit, const QString& unit,
                        const QString& verdict, const QString& note) {
        return u"%1 %2 %3 %4 %5 %6"_s.arg(name, -14)
            .arg(value, 10)
            .arg(limit, 8)
            .arg(unit, -6)
            .arg(verdict, -6)
            .arg(note)
            .trimmed();
    };
    QStringList lines{row("name", "value", "limit", "unit", "holds", "")};
    for (const Figure& figure : figures) {
        // Small values get a second decimal: 9.5 prints as "9.50" and 12.34 as "12.3".
        lines << row(figure.name, QString::number(figure.value, 'f', figure.value < 10 ? 2 : 1),
                     QString::number(figure.limit), figure.unit, figure.holds() ? "yes" : "NO", figure.note);
    }
    return lines.join('\n') + '\n';
}

double nowMillis()
{
    using Clock = std::chrono::steady_clock;
    // The clock's starting point is arbitrary, so only differences between two readings have a
    // meaning.
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

} // namespace tarvello
