/*
 * Turns a file's bytes into checked text, reads its lines into cells, and raises the refusals the
 * reading uses. answersText picks the encoding, makes the line ends the same and refuses control
 * characters; isSkippedRow, separatorOf and cellsOf then read each line. refuseAnswers throws a
 * KitError that ends the reading, while refuseRow throws a RowFault that a caller may collect and
 * pass to refuseRows as one message.
 */
#include "answers/answers_text.h"

#include "messages/kit_error.h"
#include "messages/message_words.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace answers {
namespace {

// Windows-1251 from 0x80 to 0xBF; from 0xC0 on it is А to я in order. 0x98 has no character:
// it is kept as the control character U+0098, which the check for text then refuses.
constexpr std::array<char16_t, 64> windows1251Upper{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};

char16_t fromWindows1251(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return windows1251Upper[byte - 0x80];
    return char16_t(u'А' + (byte - 0xC0));
}

QString fromWindows1251(const QByteArray& bytes) {
    // Each byte gives exactly one UTF-16 unit, so the text is sized to the byte count and filled
    // in place.
    QString text(bytes.size(), Qt::Uninitialized);
    std::transform(bytes.cbegin(), bytes.cend(), text.begin(), [](char byte) {
        return QChar(fromWindows1251(static_cast<unsigned char>(byte)));
    });
    return text;
}

// The text of `bytes` in `encoding`, or nothing when they are not valid in it (the decoder
// lets a last odd byte of UTF-16 pass).
std::optional<QString> decoded(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    if (encoding != QStringConverter::Utf8 && bytes.size() % 2 != 0)
        return std::nullopt;
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Besides decoder errors, the result must be well-formed UTF-16, which an unpaired surrogate
    // breaks.
    if (decoder.hasError() || !QStringView(text).isValidUtf16())
        return std::nullopt;
    return text;
}

// The text by the byte-order mark; without one, UTF-8 if it is valid, else Windows-1251.
QString decodedText(const QByteArray& content, const QString& subject) {
    std::optional<QString> text;
    // With a byte-order mark, the mark decides the encoding and a failure is refused. Without one,
    // invalid UTF-8 falls back to Windows-1251, which maps every byte and so never fails. Empty
    // content counts as valid UTF-8.
    if (content.startsWith("\xFF\xFE"))
        text = decoded(content.sliced(2), QStringConverter::Utf16LE);
    else if (content.startsWith("\xFE\xFF"))
        text = decoded(content.sliced(2), QStringConverter::Utf16BE);
    else if (content.startsWith("\xEF\xBB\xBF"))
        text = decoded(content.sliced(3), QStringConverter::Utf8);
    else if (std::optional<QString> utf8 = decoded(content, QStringConverter::Utf8))
        return *utf8;
    else
        return fromWindows1251(content);
    if (!text)
        refuseAnswers(subject, 0,
                      u"файл начинается с метки кодировки Юникод, но дальше испорчен — "
                      u"откройте его в табличной программе и сохраните заново"_s);
    return *text;
}

// Where a cell stands in the reading of its row.
enum class CellState { Start, Plain, Quoted, Closed };

[[noreturn]] void refuseQuote(int row, qsizetype column, bool unclosed) {
    refuseRow(row, unclosed
                       ? u"кавычка в столбце %1 не закрыта — допишите закрывающую кавычку в "
                         u"конце ячейки (ячейка не может занимать несколько строк)"_s.arg(column)
                       : u"в столбце %1 после закрывающей кавычки идёт текст — заключите в "
                         u"кавычки всю ячейку, а кавычки внутри неё удвойте"_s.arg(column));
}

bool isControl(QChar c) {
    return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n';
}

void checkIsText(const QString& text, const QString& subject) {
    const auto control = std::find_if(text.cbegin(), text.cend(), isControl);
    if (control == text.cend())
        return;
    // The row is one more than the count of line breaks before the first control character.
    const auto row = std::count(text.cbegin(), control, u'\n') + 1;
    refuseAnswers(subject, int(row),
                  u"это не текстовый файл: в строке есть управляющий символ — выберите таблицу, "
                  u"сохранённую как текст с разделителями"_s);
}

} // namespace

void refuseAnswers(const QString& subject, int row, const QString& what) {
    // Row 0 leaves the row out: "<subject>: <what>." against "<subject>: строка 3: <what>.".
    const QString where = row > 0 ? u"строка %1: "_s.arg(row) : QString();
    throw kit::KitError(u"%1: %2%3."_s.arg(subject, where, what));
}

void refuseRow(int row, const QString& what) {
    throw RowFault{.row = row, .what = what};
}

void refuseRows(const QString& subject, const QList<RowFault>& faults) {
    // A single fault reads like any other refusal of one row.
    if (faults.size() == 1)
        refuseAnswers(subject, faults.front().row, faults.front().what);
    QStringList rows;
    for (const RowFault& fault : faults)
        rows << u"строка %1: %2"_s.arg(fault.row).arg(fault.what);
    throw kit::KitError(u"%1: ошибки в нескольких строках, исправьте их все:\n%2."_s.arg(
        subject, kit::namedFaults(rows).join(u";\n"_s)));
}

QString answersText(const QByteArray& content, const QString& subject) {
    QString text = decodedText(content, subject);
    // Replaces CR LF first and then a lone CR, so each line break becomes one '\n'. This runs
    // before checkIsText, which would otherwise refuse CR as a control character.
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    checkIsText(text, subject);
    return text;
}

bool isSkippedRow(QStringView line) {
    const QStringView start = line.trimmed();
    // A note may start with # bare, or inside a quoted cell as a spreadsheet may save it.
    if (start.startsWith(u'#') ||
        (start.startsWith(u'"') && start.sliced(1).trimmed().startsWith(u'#')))
        return true;
    // A line of only blanks and separators, such as ";;;" from an empty spreadsheet row, is
    // skipped, and so is an empty line.
    return std::all_of(line.begin(), line.end(),
                       [](QChar c) { return c.isSpace() || c == u';' || c == u','; });
}

QChar separatorOf(QStringView line) {
    bool quoted = false;
    bool tab = false;
    // The first semicolon outside quotes wins; failing that, a tab outside quotes; else a comma.
    // In `1,"a;b",3` the quoted semicolon is passed over and ',' is chosen.
    for (const QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u';')
            return c;
        else if (!quoted && c == u'\t')
            tab = true;
    }
    return tab ? u'\t' : u',';
}

QStringList cellsOf(QStringView line, QChar separator, int row) {
    QStringList cells;
    QString cell;
    // In Start, before the cell's first non-blank, a quote opens a quoted cell. In Plain, after
    // text, a quote is kept as a character. In Quoted, a doubled quote gives one quote. In Closed,
    // after the closing quote, only blanks may come before the separator.
    CellState state = CellState::Start;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (state == CellState::Quoted) {
            // `"say ""hi"""` gives say "hi", and a separator inside quotes is kept, so `"a;b";2`
            // gives "a;b" and "2".
            const bool doubled = c == u'"' && i + 1 < line.size() && line[i + 1] == u'"';
            if (c != u'"' || doubled)
                cell += c;
            i += doubled ? 1 : 0;
            state = c == u'"' && !doubled ? CellState::Closed : state;
        } else if (c == separator) {
            // Every cell is trimmed, quoted ones too, so blanks at the edges of a quoted cell are
            // dropped.
            cells.append(cell.trimmed());
            cell.clear();
            state = CellState::Start;
        } else if (state == CellState::Start && c == u'"') {
            state = CellState::Quoted;
        } else if (state == CellState::Closed && !c.isSpace()) {
            // cells.size() + 1 is the 1-based column of the cell being read.
            refuseQuote(row, cells.size() + 1, false);
        } else if (state != CellState::Closed) {
            cell += c;
            state = c.isSpace() ? state : CellState::Plain;
        }
    }
    // A quote still open at the end of the line is refused, because lines were split at every '\n'
    // before they got here.
    if (state == CellState::Quoted)
        refuseQuote(row, cells.size() + 1, true);
    cells.append(cell.trimmed());
    return cells;
}

} // namespace answers
