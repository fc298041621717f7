// The names of the show in quizkit.conf, as editors and spreadsheets save the file: each value
// used as written, or the default with a note that says why.
#include "settings/show_settings.h"
#include "settings_files.h"

#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks that readShowSettings takes the show's name and both team names from a file as written.
// Each value that cannot be used falls back on its own to ShowNames' default, with a note saying
// why. Rows hold the file's bytes, the three expected names and one fragment per expected note.
// valuesAreReadOrRefused compares the names, then each note in order. Two further cases cover a
// folder in place of the file (defaults and one note) and a missing file (defaults and no note).
class TestShowSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valuesAreReadOrRefused_data();
    void valuesAreReadOrRefused();
    void aFileNotReadGivesTheDefaults();
    void noFileGivesTheDefaultsQuietly();

private:
    SettingsFiles m_files;
};

void TestShowSettings::valuesAreReadOrRefused_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("show");
    QTest::addColumn<QString>("team1");
    QTest::addColumn<QString>("team2");
    QTest::addColumn<QStringList>("noted"); // a word of each note, in order

    // The defaults come from ShowNames' own default constructor, so the rows follow whatever
    // defaults it holds.
    const kit::ShowNames defaults;
    QTest::newRow("all three, as a text editor saves them")
        << "[show]\nname=Что? Где? Когда?\nteam1=Физики\nteam2=Лирики\n"_ba << u"Что? Где? Когда?"_s
        << u"Физики"_s << u"Лирики"_s << QStringList();
    // Blanks and tabs around a value are trimmed, CRLF ends are accepted, and team2, which is
    // absent, keeps its default with no note.
    QTest::newRow("Windows line ends and blanks around the values")
        << "[show]\r\nname =  Брейн-ринг  \r\nteam1=\tСовы\r\n"_ba << u"Брейн-ринг"_s << u"Совы"_s
        << defaults.team2 << QStringList();
    QTest::newRow("quotes, a semicolon, a hash and a comma, as written")
        << "[show]\nname=Кубок \"Заречья\" #2\nteam1=Ёжики; и компания\nteam2=Огонь,вода\n"_ba
        << u"Кубок \"Заречья\" #2"_s << u"Ёжики; и компания"_s << u"Огонь,вода"_s << QStringList();
    // Quotes are kept as part of the name, and a second '=' belongs to the value.
    QTest::newRow("a name in quotes keeps them, backslashes and signs too")
        << "[show]\nteam1=\"Мы, физики\"\nteam2=Они\\лирики = 100%\n"_ba << defaults.show
        << u"\"Мы, физики\""_s << u"Они\\лирики = 100%"_s << QStringList();
    // A line whose first non-blank character is ';' or '#' is a comment, so the indented team2
    // line is not read.
    QTest::newRow("comments and blank lines between the values")
        << "; имена для зала\n[show]\n\n# первая команда\nteam1=Совы\n  ; team2=Не то\n"_ba
        << defaults.show << u"Совы"_s << defaults.team2 << QStringList();
    // For a duplicated key, the last line wins; the note names both lines and the value taken.
    QTest::newRow("a key written twice: the last line's value, and a note")
        << "[show]\nteam1=Старые\nteam2=Б\nteam1=Новые\n"_ba << defaults.show << u"Новые"_s
        << u"Б"_s
        << QStringList{u"значение team1= записано в строках 2, 4; взято последнее: «Новые»"_s};
    QTest::newRow("UTF-8 with a byte order mark, as Notepad saves it")
        << "\xEF\xBB\xBF[show]\nname=Викторина года\n"_ba << u"Викторина года"_s << defaults.team1
        << defaults.team2 << QStringList();
    QTest::newRow("other sections and keys are left alone")
        << "[countdown]\nfirst=20\n[show]\nteam2=Б\ncolour=red\n"_ba << defaults.show
        << defaults.team1 << u"Б"_s << QStringList();
    // A value of blanks is empty once trimmed, and each empty key gets its own note, in file
    // order.
    QTest::newRow("an empty value")
        << "[show]\nteam1=\nteam2=  \n"_ba << defaults.show << defaults.team1 << defaults.team2
        << QStringList{u"team1=«» в разделе [show] не подходит: оно пустое"_s,
                       u"team2=«» в разделе [show] не подходит: оно пустое"_s};
    // A team's name may have at most 30 characters: 31 x's are refused and the note names the
    // default, while 30 y's are accepted.
    QTest::newRow("a team's name of 31 characters, one too many")
        << "[show]\nteam1="_ba + QByteArray(31, 'x') + "\nteam2="_ba + QByteArray(30, 'y')
        << defaults.show << defaults.team1 << QString(30, u'y')
        << QStringList{u"оно длиннее 30 знаков. Будет название первой команды «1 команда»"_s};
    // The show's name has a limit of 60 characters, so 61 is refused.
    QTest::newRow("a show's name of 61 characters")
        << "[show]\nname="_ba + QByteArray(61, 'z') << defaults.show << defaults.team1
        << defaults.team2 << QStringList{u"оно длиннее 60 знаков"_s};
    // Bytes that are not valid UTF-8 are refused with a note about the encoding and are not used
    // as a name.
    QTest::newRow("saved in Windows-1251")
        << "[show]\nteam1=\xD4\xE8\xE7\xE8\xEA\xE8\n"_ba << defaults.show << defaults.team1
        << defaults.team2 << QStringList{u"файл сохранён не в кодировке UTF-8"_s};
    // '\a' is a control character, which makes the whole name unusable.
    QTest::newRow("a control character")
        << "[show]\nname=Бип\aбип\n"_ba << defaults.show << defaults.team1 << defaults.team2
        << QStringList{u"в нём есть управляющие символы"_s};
    // An unclosed section header after the names produces no note from this reader; such lines are
    // reported by settingsFileNotes.
    QTest::newRow("a line that cannot be read is F1's, not the names'")
        << "[show]\nname=Шоу\n[broken\n"_ba << u"Шоу"_s << defaults.team1 << defaults.team2
        << QStringList();
    // team1 stands above any section, so it is not part of [show] and gives no note here.
    QTest::newRow("names above the first section belong to none")
        << "team1=Совы\n[show]\nteam2=Б\n"_ba << defaults.show << defaults.team1 << u"Б"_s
        << QStringList();
}

void TestShowSettings::valuesAreReadOrRefused() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, noted);
    const kit::ShowSettings read = kit::readShowSettings(m_files.write(file));
    QTEST(read.names.show, "show");
    QTEST(read.names.team1, "team1");
    QTEST(read.names.team2, "team2");
    // The counts are compared first, so the loop never indexes past either list.
    QCOMPARE(read.notes.size(), noted.size());
    for (qsizetype i = 0; i < noted.size(); ++i)
        QVERIFY2(read.notes[i].contains(noted[i]), qPrintable(read.notes[i]));
}

void TestShowSettings::aFileNotReadGivesTheDefaults() {
    const QString path = m_files.path(u"folder.conf"_s);
    // A folder at the path makes it exist without being readable as a file.
    QVERIFY(QDir(m_files.folder()).mkdir(u"folder.conf"_s));
    const kit::ShowSettings read = kit::readShowSettings(path);
    QCOMPARE(read.names, kit::ShowNames());
    QCOMPARE(read.notes.size(), 1);
    QVERIFY2(read.notes[0].contains(u"это не обычный файл. Названия по умолчанию."_s),
             qPrintable(read.notes[0]));
}

void TestShowSettings::noFileGivesTheDefaultsQuietly() {
    // none.conf is never written, so defaults are expected with no note.
    const kit::ShowSettings read = kit::readShowSettings(m_files.path(u"none.conf"_s));
    QCOMPARE(read.names, kit::ShowNames());
    QCOMPARE(read.notes, QStringList());
}

QTEST_GUILESS_MAIN(TestShowSettings)
#include "tst_show_settings.moc"
