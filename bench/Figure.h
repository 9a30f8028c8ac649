#pragma once

#include <QList>
#include <QString>

namespace tarvello {

/// One measured row of the bench: its value holds when it is at most the limit.
struct Figure
{
    QString name;
    double value = 0;
    double limit = 0;
    QString unit;
    QString note;      ///< What the value was measured against, for the table.
    bool sound = true; ///< False when the work measured went wrong, whatever its time.

    bool holds() const { return sound && value <= limit; }

    /// One JSON object with name, value, limit and unit, and the note and soundness beside them.
    QByteArray json() const;
    static Figure fromJson(const QByteArray& line);

    /// A table with a column that says whether each holds.
    static QString table(const QList<Figure>& figures);
};

/// Milliseconds of the system's monotonic clock, which other processes of this machine read alike.
double nowMillis();

} // namespace tarvello
