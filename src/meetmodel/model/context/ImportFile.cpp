#include "meetmodel/model/context/ImportFile.h"

#include <QStringDecoder>

namespace tarvello::ImportFile {
namespace {

constexpr QChar QUOTE = u'"';
constexpr QChar LINE_BREAK = u'\n';
constexpr std::array SEPARATORS{QChar(u','), QChar(u';'), QChar(u'\t')};

QString cellText(QStringView cell)
{
    constexpr QStringView BLANKS = u" \t\f\n";
    if (cell == u"-")
        return {};
    while (!cell.isEmpty() && BLANKS.contains(cell.front()))
        cell = cell.sliced(1);
    while (!cell.isEmpty() && BLANKS.contains(cell.back()))
        cell.chop(1);
    return cell.toString();
}

/// The quote that closes the one at `open`, skipping doubled quotes; -1 when there is none.
qsizetype closingQuote(QStringView text, qsizetype open)
{
    for (qsizetype at = text.indexOf(QUOTE, open + 1); at >= 0; at = text.indexOf(QUOTE, at + 2)) {
        if (at + 1 == text.size() || text[at + 1] != QUOTE)
            return at;
    }
    return -1;
}

/// Whether a quoted cell that holds a line break ends at `close`: the sheet closes it there only when nothing but
/// blanks follows it before the next separator or the end of the line. Otherwise the quote that opened it was a
/// character typed at the start of a cell, and the quote at `close` one within a later cell's text.
bool endsCell(QStringView text, qsizetype close, QChar separator)
{
    qsizetype after = close + 1;
    while (after < text.size() && (text[after] == u' ' || text[after] == u'\t' || text[after] == u'\f'))
        ++after;
    return after == text.size() || text[after] == LINE_BREAK || text[after] == separator;
}

/// Where the line that begins at `from` ends: at its first line break outside quotes, or at the end of the text.
struct LineEnd
{
    qsizetype at;
    bool closed = true; ///< When false, `at` is the quote that the sheet never closes.
};

LineEnd endOfLine(QStringView text, qsizetype from, QChar separator)
{
    bool cellStarts = true;
    for (qsizetype at = from; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == LINE_BREAK)
            return {at};
        if (cellStarts && character == QUOTE) {
            const qsizetype close = closingQuote(text, at);
            const bool crossesLine = close > 0 && text.sliced(at, close - at).contains(LINE_BREAK);
            if (close < 0 || (crossesLine && !endsCell(text, close, separator)))
                return {at, false};
            at = close;
        }
        cellStarts = character == separator;
    }
    return {text.size()};
}

// Only the first line counts, and a separator within a quoted title does not. Of two that split it alike, the comma
// goes before the semicolon, and the semicolon before the tab.
QChar separatorOf(QStringView text)
{
    QChar chosen = u',';
    qsizetype most = 0;
    for (const QChar separator : SEPARATORS) {
        const qsizetype cells = rowOf(text.first(endOfLine(text, 0, separator).at), separator).size();
        if (cells > most) {
            chosen = separator;
            most = cells;
        }
    }
    return chosen;
}

/// Whether the text of a cell is a number written with a decimal comma, such as "8,00" or "-0,5".
bool hasDecimalComma(QStringView text)
{
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.sliced(1);
    const qsizetype comma = text.indexOf(u',');
    const auto digits = [](QStringView part) {
        return !part.isEmpty()
               && std::ranges::all_of(part, [](QChar character) { return u'0' <= character && character <= u'9'; });
    };
    return comma > 0 && digits(text.first(comma)) && digits(text.sliced(comma + 1));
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

Lines linesOf(const QByteArray& bytes)
{
    QString text = QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    text.replace("\r\n"_L1, "\n"_L1).replace(u'\r', LINE_BREAK);

    Lines lines{.separator = separatorOf(text)};
    for (qsizetype from = 0; from < text.size();) {
        const LineEnd end = endOfLine(text, from, lines.separator);
        if (!end.closed) {
            lines.unclosedQuote = QStringView(text).first(end.at).count(LINE_BREAK) + 1;
            break;
        }
        lines.lines.append(text.sliced(from, end.at - from));
        from = end.at + 1;
    }
    return lines;
}

// A quote that nothing closes runs to the end of the line, which only a line that was not cut by `linesOf` holds.
ImportRow rowOf(QStringView line, QChar separator)
{
    ImportRow row;
    for (qsizetype at = 0;; ++at) {
        QString quoted;
        const bool isQuoted = at < line.size() && line[at] == QUOTE;
        if (isQuoted) {
            qsizetype close = closingQuote(line, at);
            close = close < 0 ? line.size() : close;
            quoted = line.sliced(at + 1, close - at - 1).toString().replace("\"\""_L1, "\""_L1);
            at = std::min(close + 1, line.size());
        }
        qsizetype end = line.indexOf(separator, at);
        end = end < 0 ? line.size() : end;

        // What follows the closing quote belongs to the cell too.
        const QStringView rest = line.sliced(at, end - at);
        row.append(isQuoted ? cellText(quoted.append(rest)) : cellText(rest));
        if (end == line.size())
            return row;
        at = end;
    }
}

// A line that another separator cuts into more cells was saved with that one, as a semicolon save is whose cells hold
// commas: under titles typed with commas it would be cut at those.
bool isUnseparated(const Lines& lines)
{
    if (lines.lines.size() < 2 || rowOf(lines.lines.first(), lines.separator).size() < 2)
        return false;
    const auto cutAsTheTitles = [separator = lines.separator](const QString& line) {
        const qsizetype cells = rowOf(line, separator).size();
        return cells > 1
               && std::ranges::all_of(SEPARATORS, [&](QChar other) { return rowOf(line, other).size() <= cells; });
    };
    const auto holdsText = [&lines](const QString& line) { return !rowOf(line, lines.separator).first().isEmpty(); };
    const QStringList body = lines.lines.sliced(1);
    return std::ranges::none_of(body, cutAsTheTitles) && std::ranges::any_of(body, holdsText);
}

OptionalText numberText(const OptionalText& cell, QChar separator)
{
    if (separator != u';' || !cell || !hasDecimalComma(*cell))
        return cell;
    return QString(*cell).replace(u',', u'.');
}

ImportColumns columnsOf(const Lines& lines)
{
    ImportColumns columns;
    const qsizetype count = lines.lines.isEmpty() ? 0 : rowOf(lines.lines.first(), lines.separator).size();
    for (int position = 0; position < count; ++position) {
        const QString key = ImportMap::columnKey(position);
        columns.append(std::make_shared<ImportColumn>(ImportColumn{key, key}));
    }
    return columns;
}

} // namespace tarvello::ImportFile
