#pragma once

#include "meetmodel/model/context/ImportMap.h"

namespace tarvello {

/// How an import file is cut up. It has no quoting: every line is a row and every comma separates two cells.
namespace ImportFile {

/// The lines of the bytes read as UTF-8, which may end in "\n", "\r\n" or "\r". A byte-order mark is dropped.
QStringList linesOf(const QByteArray& bytes);

/// The cells of a line, without the blanks around them. A cell of "-" alone is empty.
ImportRow rowOf(QStringView line);

/// One unmapped column for each cell of the first line.
ImportColumns columnsOf(const QStringList& lines);

} // namespace ImportFile
} // namespace tarvello
