#pragma once

#include "meetmodel/model/context/ImportMap.h"

namespace tarvello {

/// How an import file is cut up, as spreadsheet programs save a sheet: a cell that begins with a double quote runs to
/// its closing quote, a doubled quote within it is one quote, and separators and line breaks within it are its own. A
/// cell that begins otherwise runs to the next separator, and its quote characters are text.
namespace ImportFile {

/// What the bytes of a file hold. Only text is cut into lines: the rest would become records full of control
/// characters and replacement marks.
enum class Content {
    Text,         ///< UTF-8, with or without a byte-order mark.
    Binary,       ///< Holds NUL bytes, as programs and pictures do.
    OtherEncoding ///< Text that is not UTF-8, such as a sheet saved in a Windows code page or in UTF-16.
};
Content contentOf(const QByteArray& bytes);

/// The lines of a file's text, and what separates their cells.
struct Lines
{
    QStringList lines;

    /// The one of comma, semicolon and tab that cuts the first line into the most cells; the comma when none cuts it.
    QChar separator = u',';

    /// The line, counted from 1, on which a quote opens that nothing closes; 0 when there is none. The lines stop
    /// before the line that holds it. A quoted cell that runs past a line break is closed only by a quote that ends
    /// the cell, followed by nothing but blanks: a quote further on within a cell's text leaves it open.
    qsizetype unclosedQuote = 0;
};

/// The lines of the bytes read as UTF-8, which may end in "\n", "\r\n" or "\r"; a line break inside a quoted cell
/// belongs to the cell, and reads as "\n". A byte-order mark is dropped.
Lines linesOf(const QByteArray& bytes);

/// The cells of a line, without quotes and without the blanks around them. A cell of "-" alone is empty.
ImportRow rowOf(QStringView line, QChar separator);

/// Whether the first line has several cells while no other line is cut as it is, into several cells and into no fewer
/// than by another of the separators, and some other line holds a text: the lines were then saved with another
/// separator than the titles, and would become records named by whole lines or by pieces of cells.
bool isUnseparated(const Lines& lines);

/// The cell with its decimal comma made a point, in a file separated by semicolons, as a comma-decimal locale saves a
/// sheet: "8,00" reads as 8.00 there. Other cells, and the cells of other files, stay as they are.
OptionalText numberText(const OptionalText& cell, QChar separator);

/// One unmapped column for each cell of the first line.
ImportColumns columnsOf(const Lines& lines);

} // namespace ImportFile
} // namespace tarvello
