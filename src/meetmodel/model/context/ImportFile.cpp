#include "meetmodel/model/context/ImportFile.h"

#include <QStringDecoder>

namespace tarvello::ImportFile {
namespace {

QString cellText(QStringView cell)
{
    constexpr QStringView BLANKS = u" \t\f";
    if (cell == u"-")
        return {};
    while (!cell.isEmpty() && BLANKS.contains(cell.front()))
        cell = cell.sliced(1);
    while (!cell.isEmpty() && BLANKS.contains(cell.back()))
        cell.chop(1);
    return cell.toString();
}

} // namespace

Content contentOf(const QByteArray& bytes)
{
    // UTF-16 holds NUL bytes too, yet it is text that only needs saving again.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (bytes.contains('\0') && !utf16)
        return Content::Binary;

    // A sequence that the end of the file cuts short is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? Content::OtherEncoding : Content::Text;
}

QStringList linesOf(const QByteArray& bytes)
{
    QString text = QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    QStringList lines = text.replace("\r\n"_L1, "\n"_L1).replace('\r', '\n').split('\n');
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

ImportRow rowOf(QStringView line)
{
    ImportRow row;
    for (const QStringView cell : line.split(','))
        row.append(cellText(cell));
    return row;
}

ImportColumns columnsOf(const QStringList& lines)
{
    ImportColumns columns;
    const qsizetype count = lines.isEmpty() ? 0 : lines.first().count(',') + 1;
    for (int position = 0; position < count; ++position) {
        const QString key = ImportMap::columnKey(position);
        columns.append(std::make_shared<ImportColumn>(ImportColumn{key, key}));
    }
    return columns;
}

} // namespace tarvello::ImportFile
