// The lines of quizkit.conf that no program reads, as F1 of every window tells them: each line's
// number, so that the host finds it in the editor.
#include "settings/settings_file.h"
#include "settings_files.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks two things: the notes settingsFileNotes gives for lines that no section reader uses, and
// how SettingsLines::read splits a key=value line. In the first pair, each row's bytes are written
// through m_files. The notes must then match the expected fragments in number and in order. The
// second pair builds a one-line [show] section in memory. It checks the value of team1 and that
// any other key or section gives no value.
class TestSettingsFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesNoProgramReadsAreNamed_data();
    void linesNoProgramReadsAreNamed();
    void aValueIsEverythingAfterTheFirstEquals_data();
    void aValueIsEverythingAfterTheFirstEquals();

private:
    SettingsFiles m_files;
};

void TestSettingsFile::linesNoProgramReadsAreNamed_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("noted"); // a part of each note, in order

    QTest::newRow("a good file, comments and all")
        << "# мой файл\n[show]\nteam1=Совы\n\n; конец\n[countdown]\nfirst=20\n"_ba << QStringList();
    // An unclosed section header and a line without '=' are named together in one note, with lines
    // counted from one.
    QTest::newRow("a section without its bracket, a word without '='")
        << "[countdown\n[show]\nteam1=Совы\nкоманда Совы\n"_ba
        << QStringList{u"не разобраны строки 1, 4: нужна строка «ключ=значение»"_s};
    QTest::newRow("a line that starts with '='")
        << "[show]\n=Совы\n"_ba << QStringList{u"не разобраны строки 2"_s};
    // With a byte order mark and CRLF ends, the two keys before [show] still count as the first
    // two lines.
    QTest::newRow("values above the first section")
        << "\xEF\xBB\xBFname=Кубок\r\nteam1=Совы\r\n[show]\r\nteam2=Б\r\n"_ba
        << QStringList{u"строки 1, 2 стоят выше первого раздела"_s};
    QTest::newRow("fifteen bad lines: ten named, then how many more")
        << "[show]\n"_ba + QByteArray("слово\n").repeated(15)
        << QStringList{u"строки 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 и ещё 5:"_s};
    // Bytes that are not text form an unparsed line rather than making the file fail as a whole.
    QTest::newRow("bytes that are no text")
        << "\x00\x01\x02[\xFF\n"_ba << QStringList{u"не разобраны строки 1"_s};
}

void TestSettingsFile::linesNoProgramReadsAreNamed() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, noted);
    const QStringList notes = kit::settingsFileNotes(m_files.write(file));
    QCOMPARE(notes.size(), noted.size());
    // Notes are matched by index, so their order matters as well as their text.
    for (qsizetype i = 0; i < noted.size(); ++i)
        QVERIFY2(notes[i].contains(noted[i]), qPrintable(notes[i]));
}

void TestSettingsFile::aValueIsEverythingAfterTheFirstEquals_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("value");

    QTest::newRow("blanks around key and value") << "  team1  =   Совы  "_ba << u"Совы"_s;
    // Only the first '=' splits key from value; ';' and '#' inside a value are not comments, and
    // escapes are not interpreted.
    QTest::newRow("an equals sign in the value") << "team1=2=2"_ba << u"2=2"_s;
    QTest::newRow("a semicolon and a hash in the value") << "team1=А;Б #В"_ba << u"А;Б #В"_s;
    QTest::newRow("escapes stay as typed") << "team1=А\\nБ %U0041"_ba << u"А\\nБ %U0041"_s;
    QTest::newRow("a tab inside stays") << "team1=А\tБ"_ba << u"А\tБ"_s;
    // An empty value is still present, and QTEST takes QString() as equal to it.
    QTest::newRow("an empty value") << "team1="_ba << QString();
}

void TestSettingsFile::aValueIsEverythingAfterTheFirstEquals() {
    QFETCH(QByteArray, line);
    // Wrapping the line in a [show] header lets value() find team1 there.
    const kit::SettingsLines lines = kit::SettingsLines::read("[show]\n"_ba + line + "\n"_ba);
    const std::optional<QString> value = lines.value(u"show", u"team1");
    QVERIFY(value.has_value());
    QTEST(*value, "value");
    // A key that is not written, or the same key asked for under another section, gives nullopt.
    QVERIFY(!lines.value(u"show", u"team2").has_value());
    QVERIFY(!lines.value(u"final", u"team1").has_value());
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
