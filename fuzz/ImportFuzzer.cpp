#include "meetmodel/model/context/ImportFile.h"
#include "platform/amf/AmfValue.h"

#include <cstdlib>

using namespace tarvello;

namespace {

/// Maps each column of the first line to a field, or to none, as the first byte says.
ImportColumns mapped(const ImportFile::Lines& lines, quint8 choice)
{
    const auto& targets = ImportMap::targets();
    ImportColumns columns = ImportFile::columnsOf(lines);
    for (qsizetype position = 0; position < columns.size(); ++position) {
        const qsizetype pick = (position * 7 + choice) % (targets.size() + 3);
        if (pick < targets.size()) {
            columns[position]->entityName = targets.at(pick).entityName;
            columns[position]->fieldName = targets.at(pick).fieldName;
        }
    }
    return columns;
}

} // namespace

/// Reads the bytes as an import file, cuts it into rows and reads every mapped field of every row, as the import does.
/// A line without quotes is cut as it always was: at each separator, and never across a line break.
extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    if (size == 0)
        return 0;

    const ImportFile::Lines lines =
        ImportFile::linesOf(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    if (!QStringView(u",;\t").contains(lines.separator))
        std::abort();
    // Lines that the file would cut into cells otherwise than its titles are refused before they are read.
    if (ImportFile::isUnseparated(lines))
        return 0;
    const ImportColumns columns = mapped(lines, data[0]);
    const ImportMap map(columns);
    for (const QString& line : lines.lines) {
        const ImportRow row = ImportFile::rowOf(line, lines.separator);
        const qsizetype separators = line.count(lines.separator);
        const bool quoted = line.contains(u'"');
        if (row.isEmpty() || row.size() > separators + 1 || line.contains(u'\r'))
            std::abort();
        if (!quoted && (line.contains(u'\n') || row.size() != separators + 1))
            std::abort();
        for (const ImportTarget& target : ImportMap::targets()) {
            const OptionalText cell = map.cell(row, target.field);
            AmfValue(ImportFile::numberText(cell, lines.separator)).toInt();
        }
    }
    return 0;
}
