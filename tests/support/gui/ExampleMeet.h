#pragma once

#include "support/gui/RunningApp.h"

/// The meet in examples/, and its import by real taps.
namespace tarvello::ExampleMeet {

inline constexpr auto FILE_NAME = "summer-carnival.csv"_L1;

inline QString tagOf(int raceNumber)
{
    return "04A00" + QString::number(raceNumber);
}

void copyToDocuments();

/// The example's cells, line by line, its titles first. Its file holds no quote, so every comma separates two cells.
QList<QStringList> cells();

/// On the import screen, maps the column of that name to a field such as "Club.Name".
void mapColumn(RunningApp& app, const QString& column, const QString& field);

/// On the import screen, says that the file has titles and maps every column as the example's README tells.
void mapColumns(RunningApp& app);

/// From the meets screen and back to it. Without a name it takes the selected meet. Raises an `Error` unless the screen
/// reports a complete import.
void importInto(RunningApp& app, const QString& meetName = {});

} // namespace tarvello::ExampleMeet
