/*
 * Turns the decoded text of an answers file into question tables. parseAnswersFile walks the
 * lines, takes the separator from the first row that is not skipped, splits each row into cells
 * and hands data rows to TableBuilder. TableBuilder checks the columns, question number, answer,
 * points and spellings of each row and gathers answers, texts and multipliers by question. A row's
 * fault is thrown as a RowFault, caught in the loop and collected, so refuseRows reports every
 * faulty row together; a fault of the whole file (row 0) is a KitError that ends the reading at
 * once. Only when no row failed does tables() check which questions were used and return one table
 * per question, in order.
 */
#include "answers/answers_file.h"

#include "answers/answers_text.h"
#include "messages/message_words.h"

#include <QHash>
#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace answers {
namespace {

// ASCII digits only, so digits of other scripts never pass as a question number or as points.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// What a header's first cell cannot be: digits, maybe with a sign or a decimal point.
bool looksLikeNumber(QStringView cell) {
    // Needs at least one digit and nothing but digits and + - . , : "-1,5" and "30" look like
    // numbers, while "+", "Вопрос" and an empty cell do not.
    return std::any_of(cell.begin(), cell.end(), isDigit) &&
           std::all_of(cell.begin(), cell.end(),
                       [](QChar c) { return isDigit(c) || QStringView(u"+-.,").contains(c); });
}

// A cell of plain digits (leading zeros allowed) from `smallest` to `largest`.
std::optional<int> wholeNumber(QStringView cell, int smallest, int largest) {
    // Plain digits only, so a sign, a blank or a decimal point gives nothing: "+5" and "5.0" are
    // refused, "007" gives 7.
    if (cell.isEmpty() || !std::all_of(cell.begin(), cell.end(), isDigit))
        return std::nullopt;
    bool ok = false; // false too where the digits run past any int
    const int value = cell.toInt(&ok);
    if (!ok || value < smallest || value > largest)
        return std::nullopt;
    return value;
}

// A bank's multiplier as a host writes it in a spreadsheet: 1, 2 or 3, maybe with the sign of
// multiplication before or after it (×, x, х, *) and blanks around.
std::optional<int> multiplierOf(const QString& cell) {
    // Lowercasing folds a capital X or Х into the signs listed below.
    QString value = cell.trimmed().toLower();
    // Each sign is stripped at most once, at the start or at the end: " x 2 " becomes "2", and "2
    // x" is chopped to "2 ", which the last trim turns into "2".
    for (const QChar sign : {u'×', u'x', u'х', u'*'}) {
        if (value.startsWith(sign))
            value = value.mid(1).trimmed();
        else if (value.endsWith(sign))
            value.chop(1);
    }
    // Whatever is left must be 1 to 3, so "4" or "2.5" gives nothing.
    return wholeNumber(value.trimmed(), 1, 3);
}

// The accepted answers of each question as the rows of a file give them.
class TableBuilder {
public:
    // Every per-question vector has one slot for each question the shape allows, indexed by
    // question - 1; questionOf keeps every number it returns within 1 to mostQuestions.
    TableBuilder(const QString& subject, const AnswersShape& shape)
        : m_subject(subject)
        , m_shape(shape)
        , m_answers(std::size_t(shape.mostQuestions))
        , m_seen(std::size_t(shape.mostQuestions))
        , m_texts(std::size_t(shape.mostQuestions))
        , m_multipliers(std::size_t(shape.mostQuestions)) {}

    void add(int row, QStringList cells);
    std::vector<QuestionTable> tables() const;

private:
    // The first row and spelling of one key within a question, named when a later spelling
    // collides with it.
    struct Seen {
        int row;
        QString spelling;
    };

    // Keeps row 0 and an empty text where the file gives none, and tables() passes that empty text
    // on.
    struct Text {
        int row = 0;
        QString text;
    };

    // A value of 0 means no multiplier has been given, since a given one is always 1 to 3.
    struct Multiplier {
        int row = 0;
        int value = 0;
    };

    void checkColumns(int row, QStringList& cells) const;
    void addText(int row, int question, const QString& text);
    void addMultiplier(int row, int question, const QString& cell);
    int questionOf(int row, const QStringList& cells) const;
    QString pointsOf(int row, const QString& cell, const QString& answer) const;
    QStringList spellingsOf(int row, const QString& answer) const;
    void checkUnique(int row, int question, const QStringList& spellings);
    void checkQuestionsUsed(const QStringList& used) const;
    // A row's fault ends the row; one of the whole file (`row` 0) ends the reading.
    [[noreturn]] void refuse(int row, const QString& what) const {
        if (row > 0)
            refuseRow(row, what);
        refuseAnswers(m_subject, 0, what);
    }

    QString m_subject;
    AnswersShape m_shape;
    std::vector<std::vector<AcceptedAnswer>> m_answers; // of each question from 1 on
    // For each question, the forgivingKey of every spelling taken so far, mapped to where it first
    // came from.
    std::vector<QHash<QString, Seen>> m_seen;
    std::vector<Text> m_texts;             // of each question, where the file gives one
    std::vector<Multiplier> m_multipliers; // of each question, where the file gives one
};

// Each step can end the row, and the order matters. checkColumns goes first because it pads the
// row to five cells, which the reads of cells[1] to cells[4] rely on. The answer count is checked
// before the spellings are compared. The answer is stored before its text and multiplier are
// recorded.
void TableBuilder::add(int row, QStringList cells) {
    checkColumns(row, cells);
    const int question = questionOf(row, cells);
    if (cells[1].isEmpty())
        refuse(row, u"у вопроса %1 нет ответа — впишите ответ во второй столбец"_s.arg(question));
    const QString points = pointsOf(row, cells[2], cells[1]);
    const QStringList spellings = spellingsOf(row, cells[1]);
    std::vector<AcceptedAnswer>& answers = m_answers[std::size_t(question - 1)];
    // Refuses the row that would be answer mostAnswers + 1, for example a ninth answer to a
    // question in a main round.
    if (answers.size() == std::size_t(m_shape.mostAnswers))
        refuse(row, u"у вопроса %1 уже %2 ответов, больше на табло не бывает — уберите лишние "
                    u"строки"_s.arg(question)
                        .arg(m_shape.mostAnswers));
    checkUnique(row, question, spellings);
    answers.push_back({.spellings = spellings, .points = points});
    addText(row, question, cells[3]);
    addMultiplier(row, question, cells[4]);
}

// Three columns, or five where the shape takes the question's text and multiplier; the row is
// made as long.
void TableBuilder::checkColumns(int row, QStringList& cells) const {
    const qsizetype columns = m_shape.questionTexts ? 5 : 3;
    // Drops empty cells past the last column, as a spreadsheet saves blank columns: in the board
    // shape "1;кот;30;;" is read as three cells.
    while (cells.size() > columns && cells.last().isEmpty())
        cells.removeLast();
    // Refuses a filled cell past the last column and names the count of cells: "1;кот;30;x" in the
    // board shape gives column 4.
    if (cells.size() > columns)
        refuse(row, (m_shape.questionTexts
                         ? u"лишний столбец %1 со значением %2 — в строке до пяти столбцов: "
                           u"номер вопроса, ответ, очки, текст вопроса и множитель; уберите "
                           u"лишнее, а текст с разделителем заключите в кавычки"_s
                         : u"лишний столбец %1 со значением %2 — в строке три столбца: номер "
                           u"вопроса, ответ и очки; уберите лишнее, а ответ с разделителем "
                           u"заключите в кавычки"_s)
                        .arg(cells.size())
                        .arg(kit::quotedText(cells.last())));
    // The row now has at most five cells and is padded to five, so a three-column row reads an
    // empty text and an empty multiplier.
    cells.resize(5);
}

void TableBuilder::addText(int row, int question, const QString& text) {
    Text& known = m_texts[std::size_t(question - 1)];
    // An empty cell, or a repeat of the known text, changes nothing, so the text may stand on one
    // row or be repeated on several.
    if (text.isEmpty() || text == known.text)
        return;
    if (!known.text.isEmpty())
        refuse(row, u"у вопроса %1 уже есть текст из строки %2, а здесь другой — оставьте текст "
                    u"вопроса в одной строке"_s.arg(question)
                        .arg(known.row));
    known = {.row = row, .text = text};
}

void TableBuilder::addMultiplier(int row, int question, const QString& cell) {
    if (cell.trimmed().isEmpty())
        return;
    const std::optional<int> value = multiplierOf(cell);
    if (!value)
        refuse(row, u"множитель %1 не подходит: нужен ×1, ×2 или ×3 (можно писать 2, x2 или х2) "
                    u"— исправьте пятый столбец"_s.arg(kit::quotedText(cell)));
    Multiplier& known = m_multipliers[std::size_t(question - 1)];
    // A repeat of the known value is accepted. A stored 0 means none yet, so the first value given
    // is always taken below.
    if (known.value == *value)
        return;
    if (known.value != 0)
        refuse(row, u"у вопроса %1 уже есть множитель ×%2 из строки %3, а здесь ×%4 — оставьте "
                    u"множитель вопроса в одной строке"_s.arg(question)
                        .arg(known.value)
                        .arg(known.row)
                        .arg(*value));
    known = {.row = row, .value = *value};
}

int TableBuilder::questionOf(int row, const QStringList& cells) const {
    const QString& cell = cells[0];
    // With 50 questions, "07" gives 7, while "51" falls through to the refusals below.
    if (const std::optional<int> question = wholeNumber(cell, 1, m_shape.mostQuestions))
        return *question;
    if (cell.isEmpty()) // as a spreadsheet saves merged cells: the number in the first row only
        refuse(row, u"в первом столбце пусто, а номер вопроса нужен в каждой строке — впишите "
                    u"его (объединённые ячейки таблица сохраняет только в первой строке)"_s);
    // A row whose only filled cell is a first cell that is not numeric, such as "Итого", reads as
    // a note. A numeric-looking first cell such as "2,5" gets the range message instead.
    if (cells[1].isEmpty() && cells[2].isEmpty() && !looksLikeNumber(cell))
        refuse(row, u"строка %1 похожа на заметку, но заметки начинаются с # — поставьте # в "
                    u"начале строки"_s.arg(kit::quotedText(cell)));
    refuse(row, u"номер вопроса %1 не подходит: нужно целое число от 1 до %2 — исправьте первый "
                u"столбец"_s.arg(kit::quotedText(cell))
                    .arg(m_shape.mostQuestions));
}

QString TableBuilder::pointsOf(int row, const QString& cell, const QString& answer) const {
    if (cell.isEmpty())
        refuse(row, u"у ответа %1 нет очков — допишите число в третий столбец"_s.arg(
                        kit::quotedText(answer)));
    // Points are rewritten from their value, so "035" goes into the table as "35".
    if (const std::optional<int> points = wholeNumber(cell, 0, 999))
        return QString::number(*points);
    refuse(row, u"у ответа %1 очки %2, а нужно целое число от 0 до 999 — исправьте третий "
                u"столбец"_s.arg(kit::quotedText(answer), kit::quotedText(cell)));
}

QStringList TableBuilder::spellingsOf(int row, const QString& answer) const {
    // Splits on the slash: "кот / кошка" gives "кот" and "кошка". "кот//кошка", or a slash at
    // either end, leaves an empty spelling, which is refused below.
    QStringList spellings = answer.split(u'/');
    for (QString& spelling : spellings) {
        spelling = spelling.trimmed();
        if (spelling.isEmpty())
            refuse(row, u"у ответа %1 пустое написание — между косыми чертами / и по краям "
                        u"должен быть текст; уберите лишнюю черту"_s.arg(kit::quotedText(answer)));
        // Refuses a spelling whose forgivingKey comes out empty; checkUnique compares spellings by
        // that key.
        if (forgivingKey(spelling).isEmpty())
            refuse(row, u"в написании %1 нет ни буквы, ни цифры, а знаки препинания при "
                        u"сравнении не учитываются — впишите ответ словами"_s.arg(
                            kit::quotedText(spelling)));
    }
    return spellings;
}

void TableBuilder::checkUnique(int row, int question, const QStringList& spellings) {
    QHash<QString, Seen>& seen = m_seen[std::size_t(question - 1)];
    for (const QString& spelling : spellings) {
        // Two spellings with one key count as the same answer, whether they are in one row or in
        // different rows of the question.
        const QString key = forgivingKey(spelling);
        const auto earlier = seen.constFind(key);
        if (earlier == seen.cend()) {
            // Only the first spelling of a key is stored, so a later clash names the row and
            // spelling it first came from.
            seen.insert(key, Seen{row, spelling});
            continue;
        }
        const QString where =
            earlier->row == row ? u"этой же строки"_s : u"строки %1"_s.arg(earlier->row);
        refuse(row,
               u"написание %1 совпадает с %2 из %3 (заглавные и строчные буквы, ё и е, "
               u"знаки препинания и лишние пробелы не различаются) — оставьте одно из них"_s.arg(
                   kit::quotedText(spelling), kit::quotedText(earlier->spelling), where));
    }
}

// The questions used, in order, must be those the shape asks for: the tables are the first
// used.size() questions.
void TableBuilder::checkQuestionsUsed(const QStringList& used) const {
    if (used.isEmpty())
        refuse(0, u"в нём нет ни одной строки с ответом — впишите по строке на ответ: номер "
                  u"вопроса, ответ и очки, например %1"_s.arg(QStringView(m_shape.exampleRow)));
    // used rises from at least 1 without repeats, so its last number equals its size only when it
    // runs 1 to N: for "1", "2", "4" the last number is 4 against a size of 3.
    const bool fromFirst = used.last() == QString::number(used.size()); // 1 to N, no gap
    if (m_shape.questions == AnswersShape::Questions::FirstToLast && !fromFirst)
        refuse(0, u"номера вопросов в файле — %1, а нужны все подряд, начиная с 1 — допишите "
                  u"недостающие вопросы или исправьте номера"_s.arg(used.join(u", "_s)));
    // For the boards' five questions, "1" alone and 1 to 5 pass, while "1, 2" and "3" alone are
    // refused.
    const bool oneOrAll = used.size() == 1 || used.size() == m_shape.mostQuestions;
    if (m_shape.questions == AnswersShape::Questions::OneOrAll && (!fromFirst || !oneOrAll))
        refuse(0, u"номера вопросов в файле — %1, а нужен либо только вопрос 1 (его ответы "
                  u"действуют на всех строках табло), либо все пять, с 1 по 5 — исправьте номера, "
                  u"допишите недостающие вопросы или уберите лишние"_s.arg(used.join(u", "_s)));
}

std::vector<QuestionTable> TableBuilder::tables() const {
    QStringList used;
    // Visits questions in order, so used comes out rising.
    for (int question = 1; question <= m_shape.mostQuestions; ++question)
        if (!m_answers[std::size_t(question - 1)].empty())
            used.append(QString::number(question));
    checkQuestionsUsed(used);
    std::vector<QuestionTable> tables;
    // checkQuestionsUsed has made used exactly 1 to N, so the first used.size() slots are the
    // questions played.
    for (qsizetype question = 0; question < used.size(); ++question)
        tables.push_back({.answers = m_answers[std::size_t(question)],
                          .matching = Matching::Forgiving,
                          .text = m_texts[std::size_t(question)].text,
                          .multiplier = m_multipliers[std::size_t(question)].value});
    return tables;
}

} // namespace

QString fileSubject(const AnswersShape& shape, const QString& shownName) {
    return u"%1 %2"_s.arg(QStringView(shape.fileKind), shownName);
}

std::vector<QuestionTable> parseAnswersFile(const QByteArray& content, const QString& shownName,
                                            const AnswersShape& shape) {
    const QString subject = fileSubject(shape, shownName);
    const QString text = answersText(content, subject);
    // A blank or whitespace-only file gets its own message here, instead of the one tables() gives
    // for a file without answer rows.
    if (QStringView(text).trimmed().isEmpty())
        refuseAnswers(subject, 0,
                      u"файл пуст — впишите в него ответы, по одному в строке: номер вопроса, "
                      u"ответ и очки, например %1"_s.arg(QStringView(shape.exampleRow)));
    TableBuilder builder(subject, shape);
    std::optional<QChar> separator;
    QList<RowFault> faults;
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (isSkippedRow(lines[index]))
            continue;
        // row is the line's place in the whole text, with skipped and blank lines counted.
        const int row = int(index + 1);
        const bool first = !separator;
        // The first row that is not skipped, whether a header or data, fixes the separator for
        // every row.
        if (first)
            separator = separatorOf(lines[index]);
        try {
            const QStringList cells = cellsOf(lines[index], *separator, row);
            // The first row goes to the builder only when its first cell looks like a number;
            // otherwise it is a header and is dropped. Later rows always go, so a text first cell
            // there is reported.
            if (!first || looksLikeNumber(cells.first()))
                builder.add(row, cells);
        } catch (const RowFault& fault) {
            faults << fault;
        }
    }
    // Tables are built only when no row failed.
    if (!faults.isEmpty())
        refuseRows(subject, faults);
    return builder.tables();
}

} // namespace answers
