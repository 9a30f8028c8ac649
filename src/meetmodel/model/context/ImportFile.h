#pragma once

#include "meetmodel/model/context/ImportMap.h"

namespace tarvello {

/// How an import file is cut up. It has no quoting: every line is a row and every comma separates two cells.
namespace ImportFile {

/// What the bytes of a file hold. Only text is cut into lines: the rest would become records full of control
/// characters and replacement marks.
enum class Content {
    Text,         ///< UTF-8, with or without a byte-order mark.
    Binary,       ///< Holds NUL bytes, as programs and pictures do.
    OtherEncoding ///< Text that is not UTF-8, such as a sheet saved in a Windows code page or in UTF-16.
};
Content contentOf(const QByteArray& bytes);

/// The lines of the bytes read as UTF-8, which may end in "\n", "\r\n" or "\r". A byte-order mark is dropped.
QStringList linesOf(const QByteArray& bytes);

/// The cells of a line, without the blanks around them. A cell of "-" alone is empty.
ImportRow rowOf(QStringView line);

/// One unmapped column for each cell of the first line.
ImportColumns columnsOf(const QStringList& lines);

} // namespace ImportFile
} // namespace tarvello
