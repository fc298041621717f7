// Reading the content of answers files: the tables of good files in every form and encoding,
// the refusal of bad ones with their row, and the forgiving matcher.
#include "answers_fixture.h"
#include "kit_test.h"

#include <QRegularExpression>
#include <QStringEncoder>

using namespace Qt::Literals::StringLiterals;
using namespace answers_fixture;

namespace {

// One answer of one spelling for each of questions 1 to 5, with the question's points.
Tables fiveOneAnswerTables() {
    Tables tables;
    // Points follow the table's place: the first push sees size() 0 and writes "1", so «а» is
    // worth 1 and «д» 5, as rows such as "3;в;3" expect.
    for (const QString& spelling : {u"а"_s, u"б"_s, u"в"_s, u"г"_s, u"д"_s})
        tables.push_back(
            forgiving({accepted({spelling}, QByteArray::number(tables.size() + 1).constData())}));
    return tables;
}

// `count` rows of question 1 with the answers "ответ 1", "ответ 2", …, each worth 1 point.
QByteArray manyAnswers(int count, Tables* tables = nullptr) {
    QByteArray content;
    answers::QuestionTable table = forgiving({});
    for (int number = 1; number <= count; ++number) {
        content += "1;ответ " + QByteArray::number(number) + ";1\n";
        table.answers.push_back(accepted({u"ответ %1"_s.arg(number)}, "1"));
    }
    // tables is optional: refusal rows pass none, since a refused file gives no tables.
    if (tables)
        *tables = {table};
    return content;
}

QByteArray withMark(const char* mark, QStringEncoder::Encoding encoding, const QString& text) {
    QStringEncoder encoder(encoding);
    // The mark's bytes go first, exactly as given; an empty mark leaves bare encoded text, which
    // the "UTF-16 without a mark" row relies on.
    return QByteArray(mark) + QByteArray(encoder.encode(text));
}

// Windows-1251 for the characters the tests use: ASCII, А to я, and a few others.
QByteArray toWindows1251(const QString& text) {
    // Only these six characters outside А–я are mapped; any other non-ASCII character stops the
    // whole test run with qFatal rather than writing a wrong byte.
    const std::pair<char16_t, char> others[] = {{u'ё', '\xB8'}, {u'Ё', '\xA8'}, {u'№', '\xB9'},
                                                {u'—', '\x97'}, {u'«', '\xAB'}, {u'»', '\xBB'}};
    QByteArray bytes;
    for (const QChar c : text) {
        const auto other = std::find_if(std::begin(others), std::end(others),
                                        [c](const auto& pair) { return pair.first == c; });
        // ASCII keeps its own byte.
        if (c.unicode() < 0x80)
            bytes += static_cast<char>(c.unicode());
        else if (c >= u'А' && c <= u'я')
            bytes += static_cast<char>(0xC0 + (c.unicode() - u'А'));
        else if (other != std::end(others))
            bytes += other->second;
        else
            qFatal("No Windows-1251 byte for a character of the test");
    }
    return bytes;
}

// A literal's bytes, NUL bytes included.
template <std::size_t size> QByteArray bytes(const char (&literal)[size]) {
    // size counts the literal's closing NUL, hence size - 1; passing the length keeps NUL bytes
    // inside the literal that a plain const char* constructor would stop at.
    return QByteArray(literal, qsizetype(size - 1));
}

// Returns the KitError's message, or an empty string where the file is accepted, which every words
// check then rejects.
QString refusalOf(const QByteArray& content,
                  const answers::AnswersShape& shape = answers::boardAnswers) {
    // Only KitError is caught; any other exception leaves the test.
    try {
        answers::parseAnswersFile(content, shownName, shape);
    } catch (const kit::KitError& error) {
        return error.message();
    }
    return {};
}

} // namespace

// QtTest runs each _data slot first to fill its rows; the slot of the same name then runs once per
// row, and QFETCH reads the columns by the names addColumn gave them.
class TestAnswersFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void goodFileGivesItsTables_data();
    void goodFileGivesItsTables();
    void everyEncodingGivesTheSameTables_data();
    void everyEncodingGivesTheSameTables();
    void badFileIsRefusedWithItsRow_data();
    void badFileIsRefusedWithItsRow();
    void everyBadRowIsNamed_data();
    void everyBadRowIsNamed();
    void roundFileGivesItsQuestions_data();
    void roundFileGivesItsQuestions();
    void badRoundFileIsRefusedWithItsRow_data();
    void badRoundFileIsRefusedWithItsRow();
    void roundFileCarriesQuestionTexts_data();
    void roundFileCarriesQuestionTexts();
    void roundFileCarriesMultipliers_data();
    void roundFileCarriesMultipliers();
    void typedAnswerScoresForgivingly_data();
    void typedAnswerScoresForgivingly();
    void twoPlayersSayTheSameAnswer_data();
    void twoPlayersSayTheSameAnswer();
};

void TestAnswersFile::goodFileGivesItsTables_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Tables>("tables");
    const Tables twoAnswers{
        forgiving({accepted({u"Гуньку"_s}, "35"), accepted({u"Пончика"_s}, "25")})};
    // sampleFile is the fixture's good file; each following row writes the same two answers
    // another way and must give equal tables.
    QTest::newRow("; with a header") << sampleFile << twoAnswers;
    // Tabs separate cells, no header is needed, and the last row needs no line end.
    QTest::newRow("tabs, no header, no last line end")
        << QByteArray("1\tГуньку\t35\n1\tПончика\t25") << twoAnswers;
    QTest::newRow("commas") << QByteArray("вопрос,ответ,очки\n1,Гуньку,35\n1,Пончика,25\n")
                            << twoAnswers;
    // CRLF and a lone CR both end a row: the last row here ends with CR alone.
    QTest::newRow("CRLF, and a lone CR")
        << QByteArray("вопрос;ответ;очки\r\n1;Гуньку;35\r\n1;Пончика;25\r") << twoAnswers;
    // Lines starting with #, blank or whitespace-only lines, rows of separators alone and empty
    // cells at the end are all skipped; the row with a quoted "# ..." adds no answer either, as
    // the expected tables show.
    QTest::newRow("notes, empty rows, empty cells at the end")
        << QByteArray("# заметка, с запятой\n\n \t \n;;,\n1;Гуньку;35;;\n# ещё; заметка\n"
                      "  \"# в кавычках\";1;2\n1;Пончика;25; ;\t\n\n")
        << twoAnswers;
    // A header is found after a note even with another first word; blanks around cells are
    // trimmed, and 01 is question 1 while 007 and 000 give points "7" and "0".
    QTest::newRow("header after a note, blanks around cells, question 01, points 007 and 000")
        << QByteArray("# заметка\nномер;ответ;очки\n 01 ;  Гуньку\t; 007 \n1;Пончика;000\n")
        << Tables{forgiving({accepted({u"Гуньку"_s}, "7"), accepted({u"Пончика"_s}, "0")})};
    // Inside quotes the separator is text and a doubled quote is one quote; blanks outside the
    // quotes are dropped.
    QTest::newRow("quotes hold ; and \"\"")
        << QByteArray("1;\"Пульку; Бульку\";10\n\"1\";  \"Знайку \"\"умника\"\"\" ;\"999\"\n")
        << Tables{forgiving(
               {accepted({u"Пульку; Бульку"_s}, "10"), accepted({u"Знайку \"умника\""_s}, "999")})};
    // In an unquoted cell, quotes stay as they are.
    QTest::newRow("quotes hold a comma; a quote inside a cell is a quote")
        << QByteArray("1,\"Пульку, Бульку\",10\n1,Знайку \"умника\",7\n")
        << Tables{forgiving(
               {accepted({u"Пульку, Бульку"_s}, "10"), accepted({u"Знайку \"умника\""_s}, "7")})};
    // With ; in the row, commas stay inside the cell; the next row shows the same for a tab.
    QTest::newRow("; before commas") << QByteArray("1;Пульку, Бульку;10\n")
                                     << Tables{forgiving({accepted({u"Пульку, Бульку"_s}, "10")})};
    QTest::newRow("a tab before commas")
        << QByteArray("1\tПульку, Бульку\t10\n")
        << Tables{forgiving({accepted({u"Пульку, Бульку"_s}, "10")})};
    // A / splits one answer's spellings, each trimmed; the answer keeps one points value.
    QTest::newRow("spellings with /")
        << QByteArray("1; Пульку и Бульку / Пулька и Булька ;10\n1;Знайку/Знайка/ЗНАЙКИ!;7\n")
        << Tables{forgiving({accepted({u"Пульку и Бульку"_s, u"Пулька и Булька"_s}, "10"),
                             accepted({u"Знайку"_s, u"Знайка"_s, u"ЗНАЙКИ!"_s}, "7")})};
    Tables five = fiveOneAnswerTables();
    five[0].answers.push_back(accepted({u"б"_s}, "6"));
    // Rows come in any order, but tables follow question number: the last row adds «б» worth 6 to
    // question 1's table, after «а».
    QTest::newRow("five questions in any order, one answer in two of them")
        << QByteArray("2;б;2\n1;а;1\n5;д;5\n3;в;3\n4;г;4\n1;б;6\n") << five;
    Tables twenty;
    const QByteArray twentyRows = manyAnswers(20, &twenty);
    // Twenty answers to one question are accepted; the twenty-first is refused below.
    QTest::newRow("twenty answers") << twentyRows << twenty;
}

void TestAnswersFile::goodFileGivesItsTables() {
    QFETCH(QByteArray, content);
    QFETCH(Tables, tables);
    QCOMPARE(answers::parseAnswersFile(content, shownName), tables);
}

// Every row holds the same text, compared against one table; ё, Ё, №, the dash and the guillemets
// are the characters toWindows1251 maps outside А–я.
void TestAnswersFile::everyEncodingGivesTheSameTables_data() {
    QTest::addColumn<QByteArray>("content");
    const QString text = u"вопрос;ответ;очки\r\n1;Ёжик / ёлка;35\r\n1;№ 5 — «Знайка»;7\r\n"_s;
    QTest::newRow("UTF-8") << text.toUtf8();
    // The UTF-8 mark before the header must be dropped, not read as part of the header's first
    // cell.
    QTest::newRow("UTF-8 with a mark") << "\xEF\xBB\xBF" + text.toUtf8();
    QTest::newRow("UTF-16 LE") << withMark("\xFF\xFE", QStringEncoder::Utf16LE, text);
    QTest::newRow("UTF-16 BE") << withMark("\xFE\xFF", QStringEncoder::Utf16BE, text);
    QTest::newRow("Windows-1251") << toWindows1251(text);
    // Bytes written by hand rather than through toWindows1251, so this row does not depend on that
    // helper's mapping.
    QTest::newRow("Windows-1251 bytes of its own")
        << QByteArray("\xE2\xEE\xEF\xF0\xEE\xF1;\xEE\xF2\xE2\xE5\xF2;\xEE\xF7\xEA\xE8\n"
                      "1;\xA8\xE6\xE8\xEA / \xB8\xEB\xEA\xE0;35\n"
                      "1;\xB9 5 \x97 \xAB\xC7\xED\xE0\xE9\xEA\xE0\xBB;7\n");
}

void TestAnswersFile::everyEncodingGivesTheSameTables() {
    QFETCH(QByteArray, content);
    const Tables tables{
        forgiving({accepted({u"Ёжик"_s, u"ёлка"_s}, "35"), accepted({u"№ 5 — «Знайка»"_s}, "7")})};
    QCOMPARE(answers::parseAnswersFile(content, shownName), tables);
}

void TestAnswersFile::badFileIsRefusedWithItsRow_data() {
    QTest::addColumn<QByteArray>("content");
    // words is a piece the message must contain; row 0 requires that no "строка N: " appear at
    // all.
    QTest::addColumn<int>("row"); // 0: the refusal is of the whole file
    QTest::addColumn<QString>("words");
    const auto refused = [](const char* name, const QByteArray& content, int row,
                            const QString& words) {
        QTest::newRow(name) << content << row << words;
    };
    // An empty file and one of blanks alone are refused alike; a header with notes gets another
    // message.
    refused("empty", "", 0, u"файл пуст"_s);
    refused("blanks only", " \r\n\t\n", 0, u"файл пуст"_s);
    refused("a header and notes only", "вопрос;ответ;очки\n# заметка\n;;\n", 0,
            u"нет ни одной строки"_s);
    refused("no points", "1;Гуньку;35\n1;труба\n", 2, u"у ответа «труба» нет очков"_s);
    refused("blank points", "1;труба; \t;;\n", 1, u"нет очков — допишите"_s);
    refused("no answer", "1;;45\n", 1, u"у вопроса 1 нет ответа"_s);
    refused("a question number alone", "вопрос;ответ;очки\n\n2\n", 3, u"у вопроса 2 нет ответа"_s);
    // Unquoted, «Пульку; Бульку» splits in two, pushing 10 into column 4.
    refused("an extra cell", "1;Пульку; Бульку;10\n", 1, u"лишний столбец 4 со значением «10»"_s);
    // Board questions run from 1 to 5 and must be whole numbers.
    refused("question 0", "1;а;1\n0;б;2\n", 2, u"номер вопроса «0»"_s);
    refused("question 6", "6;а;1\n", 1, u"номер вопроса «6»"_s);
    refused("question 1,5", "1,5;а;1\n", 1, u"номер вопроса «1,5»"_s);
    // An empty question cell is not taken as the number of the row above.
    refused("an empty question cell, as merged cells are saved", "1;Гуньку;35\n;Пончика;25\n", 2,
            u"в первом столбце пусто, а номер вопроса нужен в каждой строке"_s);
    // A line with no separators that is not a header is refused as a note without #, not skipped.
    refused("a note without # between the rows", "1;а;1\nвопрос 2: что носят\n2;б;2\n", 2,
            u"строка «вопрос 2: что носят» похожа на заметку, но заметки начинаются с #"_s);
    refused("a word for a question below the first row", "1;а;1\nшесть;б;2\n", 2,
            u"номер вопроса «шесть»"_s);
    // Points must be whole numbers from 0 to 999.
    refused("points 1000", "1;труба;1000\n", 1, u"очки «1000»"_s);
    refused("points -1", "1;труба;-1\n", 1, u"очки «-1»"_s);
    refused("points 4,5", "1\tтруба\t4,5\n", 1, u"очки «4,5»"_s);
    refused("points in words", "1;труба;десять\n", 1, u"очки «десять»"_s);
    refused("an empty last spelling", "1;труба /;45\n", 1, u"пустое написание"_s);
    refused("a slash alone", "1;Гуньку;35\n1; / ;45\n", 2, u"пустое написание"_s);
    refused("two slashes", "1;труба//горн;45\n", 1, u"пустое написание"_s);
    // Matching forgives case, ё and blanks, so «ЕЖИК» clashes with «Ёжик» two rows earlier, and
    // the message names that earlier row.
    refused("the same spelling, forgiven, two rows on", "1;Ёжик;5\n1;Гуньку;35\n1;  ЕЖИК ;3\n", 3,
            u"«ЕЖИК» совпадает с «Ёжик» из строки 1"_s);
    refused("the same spelling twice in a row", "1;труба / Труба;45\n", 1, u"из этой же строки"_s);
    // Punctuation is forgiven as well; the message's own guillemets wrap the quoted «гол», hence
    // the doubled ones.
    refused("the same spelling but for punctuation", "1;Гол!;5\n1;«гол»;3\n", 2,
            u"««гол»» совпадает с «Гол!» из строки 1"_s);
    refused("punctuation alone", "1;?!;5\n", 1, u"в написании «?!» нет ни буквы, ни цифры"_s);
    refused("a dash alone", "1;Гуньку;35\n1;Пончика / — ;25\n", 2,
            u"в написании «—» нет ни буквы, ни цифры"_s);
    // A board takes three columns; a question's text in column 4 belongs only to round files,
    // tested below.
    refused("a fourth column on a board", "1;кошка;40;Кого держат дома?\n", 1,
            u"лишний столбец 4 со значением «Кого держат дома?»"_s);
    // The twenty-first row is refused, and it names the limit of 20.
    refused("a twenty-first answer", manyAnswers(21), 21, u"у вопроса 1 уже 20 ответов"_s);
    // As a row of everyBadRowIsNamed_data says, a board file holds question 1 alone or all five;
    // any other set refuses the whole file and lists the numbers found.
    refused("question 2 only", "2;а;1\n", 0, u"вопросов в файле — 2,"_s);
    refused("questions 1 and 2", "1;а;1\n2;б;2\n", 0, u"вопросов в файле — 1, 2,"_s);
    refused("questions 1 to 4", "1;а;1\n2;б;2\n3;в;3\n4;г;4\n", 0, u"— 1, 2, 3, 4,"_s);
    refused("an unclosed quote", "1;Гуньку;35\n1;\"труба;45\n", 2,
            u"кавычка в столбце 2 не закрыта"_s);
    // A line break inside quotes still ends the row, leaving the quote unclosed.
    refused("a line break in quotes", "1;\"тру\nба\";45\n", 1, u"кавычка в столбце 2 не закрыта"_s);
    refused("text after a closing quote", "1;\"труба\" медная;45\n", 1,
            u"в столбце 2 после закрывающей кавычки"_s);
    // bytes() keeps the NUL; a plain literal would end at it and drop the rest of the row.
    refused("a NUL byte", bytes("1;Гуньку;35\n1;труба\0;45\n"), 2, u"не текстовый файл"_s);
    refused("a control character", "1;Гуньку;35\r\n\r\n1;тру\x01ба;45\n", 3,
            u"не текстовый файл"_s);
    // UTF-16 without a mark is not decoded as UTF-16, and its zero bytes make the row not text.
    refused("UTF-16 without a mark", withMark("", QStringEncoder::Utf16LE, u"1;а;1\n"_s), 1,
            u"не текстовый файл"_s);
    // Bytes that are not UTF-8 are read as Windows-1251, and one that has no letter there makes
    // the row not text.
    refused("a byte that Windows-1251 has no letter for", "1;\x98\xF2;5\n", 1,
            u"не текстовый файл"_s);
    // After a UTF-8 mark, bytes that are not UTF-8 spoil the whole file (row 0) instead of being
    // read as Windows-1251.
    refused("a UTF-8 mark, then not UTF-8",
            "\xEF\xBB\xBF"
            "1;\xF2\xF0\xF3\xE1\xE0;45\n",
            0, u"испорчен"_s);
    // With a UTF-16 mark, an odd byte count or half a character refuses the whole file rather than
    // one row.
    refused("UTF-16 of an odd length", "\xFF\xFE" + bytes("1\0;\0a\0;\0005\0\n"), 0, u"испорчен"_s);
    refused("UTF-16 with half a character", "\xFE\xFF" + bytes("\0001\0;\xD8\0\0;\0005"), 0,
            u"испорчен"_s);
}

void TestAnswersFile::badFileIsRefusedWithItsRow() {
    QFETCH(QByteArray, content);
    QFETCH(int, row);
    QFETCH(QString, words);
    const QString message = refusalOf(content);
    // Every board refusal starts with the file's kind and its shown name.
    QVERIFY2(message.startsWith(u"Файл ответов «ответы.csv»: "_s), qPrintable(message));
    const QRegularExpression anyRow(u"строка \\d+: "_s);
    // captured() is empty when no row is named, which matches the row-0 case.
    QCOMPARE(anyRow.match(message).captured(), row ? u"строка %1: "_s.arg(row) : QString());
    QVERIFY2(message.contains(words), qPrintable(message));
    // Each message has a dash between its parts and ends with a full stop.
    QVERIFY2(message.contains(u" — "_s) && message.endsWith(u'.'), qPrintable(message));
    // The message's own words are Russian: Latin letters come only in what it quotes.
    QString ownWords = message;
    // Removes each «…» span up to its first »; with doubled guillemets such as ««гол»», a lone »
    // is left, which holds no Latin letter.
    ownWords.remove(QRegularExpression(u"«[^»]*»"_s));
    QVERIFY2(!ownWords.contains(QRegularExpression(u"[A-Za-z]"_s)), qPrintable(message));
}

void TestAnswersFile::everyBadRowIsNamed_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("rows"); // named, in order
    QTest::addColumn<int>("more");        // told as «и ещё N»

    // The header is row 1; rows 2, 4 and 5 lack points, close no quote and lack an answer, while
    // row 3 is good.
    QTest::newRow("three bad rows among good ones")
        << "вопрос;ответ;очки\n1;труба\n1;горн;5\n1;\"рог;3\n2;;4\n"_ba << QList<int>{2, 4, 5} << 0;
    // The file is bad in its rows and in its set of questions, yet only row 2 is named: rows are
    // judged before the question set.
    QTest::newRow("a bad row and questions not one or five: the rows first")
        << "1;а;1\n2;б;десять\n"_ba << QList<int>{2} << 0;
    QTest::newRow("the same spelling twice, and a row too many")
        << manyAnswers(20) + "1;ответ 3;1\n1;ещё;1\n"_ba << QList<int>{21, 22} << 0;
    QList<int> firstTen;
    for (int row = 1; row <= 10; ++row)
        firstTen << row;
    // Thirteen bad rows: the first ten are named, the other three are told as «и ещё 3» on a last
    // line.
    QTest::newRow("thirteen rows without points: ten named, then how many more")
        << "1;а\n"_ba.repeated(13) << firstTen << 3;
}

// The host mends every bad row in one go: each is named with what is wrong with it.
void TestAnswersFile::everyBadRowIsNamed() {
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, rows);
    QFETCH(int, more);
    const QString message = refusalOf(content);
    const QRegularExpression anyRow(u"строка (\\d+): "_s);
    QList<int> named;
    // globalMatch finds every "строка N: " in order, so named lists the rows as the message gives
    // them.
    for (const QRegularExpressionMatch& match : anyRow.globalMatch(message))
        named << match.captured(1).toInt();
    QCOMPARE(named, rows);
    QVERIFY2(message.endsWith(u'.'), qPrintable(message));
    const QString rest = u"\nи ещё %1."_s.arg(more);
    // The «и ещё N» line ends the message only when more is above 0.
    QCOMPARE(message.endsWith(rest), more > 0);
    if (rows.size() > 1)
        QCOMPARE(message.count(u'\n'), rows.size() + (more > 0 ? 1 : 0)); // a line each
}

// A main round's file: questions 1 to N without a gap, N up to 50, one to eight answers each.
void TestAnswersFile::roundFileGivesItsQuestions_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("answersOfTheLast");
    QByteArray fifty;
    // Fifty questions of one answer each, the most a round file takes.
    for (int question = 1; question <= 50; ++question)
        fifty += QByteArray::number(question) + ";ответ " + QByteArray::number(question) + ";5\n";
    QByteArray eight = "вопрос;ответ;очки\n1;а;1\n";
    // Question 2 gets eight answers worth 1 to 8 after question 1's single answer.
    for (int answer = 1; answer <= 8; ++answer)
        eight += "2;ответ " + QByteArray::number(answer) + ";" + QByteArray::number(answer) + "\n";
    QTest::newRow("one question") << QByteArray("1;Гуньку;35\n1;Пончика;25\n") << 1 << 2;
    // Question 3's row comes first, but its table is last, and it has one answer while question 1
    // has two.
    QTest::newRow("three, in any order") << QByteArray("3;в;3\n1;а;1\n2;б;2\n1;аа;1\n") << 3 << 1;
    QTest::newRow("fifty") << fifty << 50 << 1;
    QTest::newRow("eight answers") << eight << 2 << 8;
}

void TestAnswersFile::roundFileGivesItsQuestions() {
    QFETCH(QByteArray, content);
    QFETCH(int, questions);
    QFETCH(int, answersOfTheLast);
    const Tables tables = answers::parseAnswersFile(content, shownName, answers::roundAnswers);
    QCOMPARE(int(tables.size()), questions);
    // tables.back() is the highest question, since tables follow question number.
    QCOMPARE(int(tables.back().answers.size()), answersOfTheLast);
    for (const answers::QuestionTable& table : tables)
        QCOMPARE(table.matching, answers::Matching::Forgiving);
}

void TestAnswersFile::badRoundFileIsRefusedWithItsRow_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("row"); // 0: the refusal is of the whole file
    QTest::addColumn<QString>("words");
    QByteArray nine;
    for (int answer = 1; answer <= 9; ++answer)
        nine += "1;ответ " + QByteArray::number(answer) + ";1\n";
    // A round file needs every number from 1 to N; a gap refuses the whole file and lists the
    // numbers found.
    QTest::newRow("a gap") << QByteArray("1;а;1\n2;б;2\n4;г;4\n") << 0
                           << u"номера вопросов в файле — 1, 2, 4, а нужны все подряд"_s;
    QTest::newRow("question 2 only") << QByteArray("2;а;1\n") << 0 << u"— 2, а нужны"_s;
    // Numbers above 50 are refused on their own row.
    QTest::newRow("question 51")
        << QByteArray("1;а;1\n51;б;2\n") << 2
        << u"номер вопроса «51» не подходит: нужно целое число от 1 до 50"_s;
    // Eight answers is a round question's limit, against twenty on a board.
    QTest::newRow("a ninth answer") << nine << 9 << u"у вопроса 1 уже 8 ответов"_s;
    QTest::newRow("as on the boards: no points") << QByteArray("1;труба\n") << 1 << u"нет очков"_s;
    // A round row takes up to five columns: number, answer, points, text and multiplier.
    QTest::newRow("a sixth column") << QByteArray("1;кошка;40;Кого держат дома?;2;5\n") << 1
                                    << u"лишний столбец 6 со значением «5» — в строке до пяти"_s;
    // A multiplier must be 1, 2 or 3, with or without a sign; words and fractions are refused.
    QTest::newRow("a multiplier of 5") << QByteArray("1;кошка;40;;5\n") << 1
                                       << u"множитель «5» не подходит: нужен ×1, ×2 или ×3"_s;
    QTest::newRow("a multiplier in words")
        << QByteArray("1;кошка;40;;двойной\n") << 1 << u"множитель «двойной» не подходит"_s;
    QTest::newRow("a multiplier of 1.5")
        << QByteArray("1;кошка;40;;1,5\n") << 1 << u"множитель «1,5» не подходит"_s;
    // A question's rows must agree: ×2 and 3 differ, and the message names row 1, where ×2 came
    // from.
    QTest::newRow("two multipliers of one question")
        << QByteArray("1;кошка;40;;×2\n1;собака;30;;3\n") << 2
        << u"у вопроса 1 уже есть множитель ×2 из строки 1, а здесь ×3"_s;
    // Two different texts for one question are refused the same way.
    QTest::newRow("two texts of one question")
        << QByteArray("1;кошка;40;Кого держат дома?\n1;собака;30;Кто живёт в доме?\n") << 2
        << u"у вопроса 1 уже есть текст из строки 1, а здесь другой"_s;
    // The round shape calls it a file of questions, where a board's refusal begins «Файл ответов»
    // as checked above.
    QTest::newRow("a file of questions is named so")
        << QByteArray("1;?;5\n") << 1 << u"Файл вопросов «ответы.csv»: строка 1:"_s;
}

// The question's text, in a fourth column, as a host fills it in a spreadsheet: on the
// question's first row, on every row, or not at all; quoted where it holds the separator.
void TestAnswersFile::roundFileCarriesQuestionTexts_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("on the first row, under a header")
        << QByteArray("номер;ответ;очки;текст вопроса\n1;кошка;40;Кого держат дома?\n1;собака;30\n"
                      "2;чай;50;Что пьют утром?\n")
        << QStringList{u"Кого держат дома?"_s, u"Что пьют утром?"_s};
    QTest::newRow("the same on every row, as filled down")
        << QByteArray("1;кошка;40;Кто дома?\n1;собака;30;Кто дома?\n")
        << QStringList{u"Кто дома?"_s};
    // A text may come on a later row than the question's first; a question with none gets an empty
    // string.
    QTest::newRow("on a later row; none for question 2")
        << QByteArray("1;кошка;40\n1;собака;30;Кто дома?\n2;чай;50\n")
        << QStringList{u"Кто дома?"_s, QString()};
    QTest::newRow("quoted, with the separator")
        << QByteArray("1,кошка,40,\"Кто дома, кроме людей?\"\n")
        << QStringList{u"Кто дома, кроме людей?"_s};
    // Three columns give every question an empty text.
    QTest::newRow("a file of three columns, as before")
        << QByteArray("1;кошка;40\n") << QStringList{QString()};
}

// The bank's multiplier, in a fifth column, as a host writes it: with or without the sign of
// multiplication (×, a Latin or a Cyrillic x, *), before or after the figure, on one row of the
// question or on each; none where the column is empty or missing.
void TestAnswersFile::roundFileCarriesMultipliers_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("multipliers");
    // An empty or absent multiplier reads as 0, not 1: question 3 here has none.
    QTest::newRow("under a header, with and without a text")
        << QByteArray("вопрос;ответ;очки;текст вопроса;множитель\n1;кошка;40;Кто дома?;2\n"
                      "2;чай;50;;×3\n3;кино;28\n")
        << QList<int>{2, 3, 0};
    // The sign may come before or after the figure, with blanks around it or between them.
    QTest::newRow("every sign a host types")
        << QByteArray("1;а;1;;x2\n2;б;1;;Х3\n3;в;1;; 2х \n4;г;1;;*1\n5;д;1;;X 3\n")
        << QList<int>{2, 3, 2, 1, 3};
    QTest::newRow("the same on every row, as filled down")
        << QByteArray("1;кошка;40;;2\n1;собака;30;;×2\n") << QList<int>{2};
    // A spreadsheet's quotes around the multiplier are dropped.
    QTest::newRow("quoted by a spreadsheet, commas between cells")
        << QByteArray("1,кошка,40,\"Кто дома, кроме людей?\",\"×2\"\n") << QList<int>{2};
    QTest::newRow("none at all, as before")
        << QByteArray("1;кошка;40\n2;чай;50;Что пьют?\n") << QList<int>{0, 0};
}

void TestAnswersFile::roundFileCarriesMultipliers() {
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, multipliers);
    QList<int> got;
    // Each table gives its value in question order, so got lines up with multipliers.
    for (const answers::QuestionTable& table :
         answers::parseAnswersFile(content, shownName, answers::roundAnswers))
        got << table.multiplier;
    QCOMPARE(got, multipliers);
}

void TestAnswersFile::roundFileCarriesQuestionTexts() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, texts);
    QStringList got;
    for (const answers::QuestionTable& table :
         answers::parseAnswersFile(content, shownName, answers::roundAnswers))
        got << table.text;
    QCOMPARE(got, texts);
}

void TestAnswersFile::badRoundFileIsRefusedWithItsRow() {
    QFETCH(QByteArray, content);
    QFETCH(int, row);
    QFETCH(QString, words);
    const QString message = refusalOf(content, answers::roundAnswers);
    const QRegularExpression anyRow(u"строка \\d+: "_s);
    QCOMPARE(anyRow.match(message).captured(), row ? u"строка %1: "_s.arg(row) : QString());
    QVERIFY2(message.contains(words), qPrintable(message));
}

void TestAnswersFile::typedAnswerScoresForgivingly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("points");
    const auto typed = [](const QString& answer, const char* points) {
        QTest::addRow("%s → %s", qPrintable(answer), points)
            << answer << QString::fromLatin1(points);
    };
    typed(u"Гуньку"_s, "35");
    // Case and blanks around the answer are forgiven.
    typed(u"гУНЬКУ"_s, "35");
    typed(u" \tГуньку  "_s, "35");
    // A run of blanks inside counts as one.
    typed(u"Пулька   и\tБулька"_s, "10");
    typed(u"ПУЛЬКУ И БУЛЬКУ"_s, "10");
    // Е and Ё are alike, in either case.
    typed(u"ежик"_s, "5");
    typed(u"ЁЖИК"_s, "5");
    // A blank inside a word is not forgiven: «Еж ик» scores 0.
    typed(u"Еж ик"_s, "0");
    typed(u"ель"_s, "2");
    typed(u"ЁЛЬ"_s, "2");
    typed(u"tom SAWYER"_s, "3");
    // Punctuation around the words is dropped.
    typed(u"Гуньку!"_s, "35");
    typed(u"«Гуньку?»…"_s, "35");
    typed(u"гол"_s, "4");
    typed(u"ГОЛ!!!"_s, "4");
    // A dash or hyphen between words counts as a blank, so Tom—Sawyer and tom-sawyer both score as
    // Tom Sawyer.
    typed(u"Tom—Sawyer"_s, "3");
    typed(u"!?"_s, "0");
    // Inside one word a hyphen splits it, so «Гунь-ку» no longer matches «Гуньку».
    typed(u"Гунь-ку"_s, "0");
    typed(u"Гунку"_s, "0");
    // Part of a spelling, or a spelling with a word more, scores 0.
    typed(u"Пульку"_s, "0");
    typed(u"Пулька и Булька и"_s, "0");
    typed(u"tom-sawyer"_s, "3");
    // Without the blank, tomsawyer is one word and scores 0.
    typed(u"tomsawyer"_s, "0");
    // An empty answer scores 0.
    typed(QString(), "0");
}

void TestAnswersFile::typedAnswerScoresForgivingly() {
    QFETCH(QString, typed);
    QFETCH(QString, points);
    // One table for question 1 holds every spelling the rows above are typed against.
    const Tables tables = answers::parseAnswersFile(
        "1;Гуньку;35\n1;Пульку и Бульку / Пулька и Булька;10\n1;Ёжик;5\n1;Tom Sawyer;3\n1;ель;2\n"
        "1;Гол!;4\n",
        shownName);
    QCOMPARE(answers::pointsFor(kit::LooseValue(typed), tables.at(0)), points);
}

void TestAnswersFile::twoPlayersSayTheSameAnswer_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");
    const auto pair = [](const char* name, const QString& first, const QString& second, bool same) {
        QTest::newRow(name) << first << second << same;
    };
    pair("the very same", u"Гуньку"_s, u"Гуньку"_s, true);
    pair("capitals, blanks, ё and punctuation", u"  ЁЖИК!"_s, u"ежик"_s, true);
    // Two answers that match nothing in the table are still alike when they differ only as the
    // forgiving rules allow.
    pair("alike but in no table", u"Незнайку"_s, u"незнайку."_s, true);
    pair("two spellings of one answer", u"Пульку и Бульку"_s, u"пулька и булька"_s, true);
    pair("a spelling and a forgiven other one", u"ПУЛЬКУ  И БУЛЬКУ"_s, u"Пулька—и—Булька"_s, true);
    pair("two accepted answers", u"Гуньку"_s, u"Пончика"_s, false);
    // «Гуньку» is a spelling in the table and «Гунька» is not, so they are not one answer.
    pair("an answer and something else", u"Гуньку"_s, u"Гунька"_s, false);
    pair("two answers in no table", u"Знайку"_s, u"Незнайку"_s, false);
    // An empty answer is never alike, not even to another empty one, nor are answers of blanks and
    // punctuation alone.
    pair("the first empty", QString(), u"Гуньку"_s, false);
    pair("the second empty", u"Гуньку"_s, QString(), false);
    pair("both empty", QString(), QString(), false);
    pair("both only blanks and punctuation", u" !? "_s, u"…"_s, false);
}

// As the host hears two players: a file's spellings of one answer are that answer, and what no
// table holds is compared as it sounds; the table's own matching decides the points alone.
void TestAnswersFile::twoPlayersSayTheSameAnswer() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    const Tables tables = answers::parseAnswersFile(
        "1;Гуньку;35\n1;Пончика;25\n1;Пульку и Бульку / Пулька и Булька;10\n1;Ёжик;5\n", shownName);
    // Checked both ways round: which player spoke first must not change the verdict.
    QCOMPARE(answers::sameAnswer(first, second, tables.at(0)), same);
    QCOMPARE(answers::sameAnswer(second, first, tables.at(0)), same);
    answers::QuestionTable exact = tables.at(0);
    exact.matching = answers::Matching::Exact; // a build's own table: the same answers alike
    // Exact matching leaves the same verdicts as Forgiving, so the table's matching does not
    // decide which answers are alike.
    QCOMPARE(answers::sameAnswer(first, second, exact), same);
}

KIT_TEST_MAIN(TestAnswersFile)
#include "tst_answers_file.moc"
