// The final game's goal in quizkit.conf, as a host's editor leaves the file: a whole number of
// points from 1 to 10000 used as written, or 200 with a note that quotes the value and says why.
#include "settings/final_settings.h"
#include "settings_files.h"

#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks that reading the final game's goal from a settings file gives the written number when it
// is a whole number from 1 to 10000, and otherwise 200 with exactly one note. Each data row holds
// the file's bytes, the expected goal and a fragment of the expected note. theGoalIsReadOrRefused
// writes the bytes through m_files and compares goal and notes. Two more cases cover a path that
// is a folder (default goal and one note) and a path with no file (default goal and no note).
class TestFinalSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theGoalIsReadOrRefused_data();
    void theGoalIsReadOrRefused();
    void aFileNotReadGivesTheDefault();
    void noFileGivesTheDefaultQuietly();

private:
    // write() returns the path of a file holding the given bytes; path() only names a file in
    // folder(), and the tests use it for files they never write.
    SettingsFiles m_files;
};

void TestFinalSettings::theGoalIsReadOrRefused_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("goal");
    QTest::addColumn<QString>("noted"); // what the one note says; empty for none

    // Every full refusal note ends with this sentence, so rows that check only it still prove that
    // the value fell back.
    const QString fallsBack = u"Цель пары — 200 очков, как по умолчанию."_s;
    QTest::newRow("set") << "[final]\ngoal=150\n"_ba << 150 << QString();
    QTest::newRow("blanks and CRLF, as an editor saves")
        << "[final]\r\ngoal = 300 \r\n"_ba << 300 << QString();
    QTest::newRow("the smallest") << "[final]\ngoal=1\n"_ba << 1 << QString();
    QTest::newRow("the largest") << "[final]\ngoal=10000\n"_ba << 10000 << QString();
    QTest::newRow("beside the other sections")
        << "[countdown]\nfirst=30\n[final]\ngoal=250\n[show]\nname=Шоу\n"_ba << 250 << QString();
    // A missing key, or one in another section, gives 200 with no note, unlike a value that is
    // present but unusable.
    QTest::newRow("missing") << "[final]\nfinish=5\n"_ba << 200 << QString();
    QTest::newRow("in another section") << "[countdown]\ngoal=50\n"_ba << 200 << QString();
    QTest::newRow("a word")
        << "[final]\ngoal=много\n"_ba << 200
        << u"Значение goal=«много» в разделе [final] не подходит: нужно целое число очков от 1 "
           u"до 10000. "_s +
               fallsBack;
    // From here on only a part of the note is checked, because the test matches with contains().
    QTest::newRow("a fraction") << "[final]\ngoal=199.5\n"_ba << 200
                                << u"goal=«199.5» в разделе [final] не подходит"_s;
    QTest::newRow("a decimal comma") << "[final]\ngoal=199,5\n"_ba << 200 << u"goal=«199,5»"_s;
    QTest::newRow("empty") << "[final]\ngoal=\n"_ba << 200 << u"goal=«» в разделе [final]"_s;
    QTest::newRow("zero") << "[final]\ngoal=0\n"_ba << 200 << u"goal=«0»"_s;
    QTest::newRow("negative") << "[final]\ngoal=-200\n"_ba << 200 << u"goal=«-200»"_s;
    // 10001 is one past the upper bound, so only the fallback sentence is checked.
    QTest::newRow("one over the largest") << "[final]\ngoal=10001\n"_ba << 200 << fallsBack;
    // 99999999999 does not fit in an int, so it must be refused rather than wrapped into range.
    QTest::newRow("beyond an int")
        << "[final]\ngoal=99999999999\n"_ba << 200 << u"goal=«99999999999»"_s;
    QTest::newRow("a number with a word")
        << "[final]\ngoal=200 очков\n"_ba << 200 << u"goal=«200 очков»"_s;
}

void TestFinalSettings::theGoalIsReadOrRefused() {
    QFETCH(QByteArray, file);
    QFETCH(QString, noted);
    const kit::FinalSettings read = kit::readFinalSettings(m_files.write(file));
    // QTEST compares read.goal with this row's goal column.
    QTEST(read.goal, "goal");
    // An empty fragment means no note at all, not even an empty one.
    if (noted.isEmpty()) {
        QCOMPARE(read.notes, QStringList());
        return;
    }
    // Exactly one note is allowed, and QVERIFY2 prints the real note when the fragment is absent.
    QCOMPARE(read.notes.size(), 1);
    QVERIFY2(read.notes.front().contains(noted), qPrintable(read.notes.front()));
}

void TestFinalSettings::aFileNotReadGivesTheDefault() {
    const QString path = m_files.path(u"folder.conf"_s);
    // A folder at the path makes it exist without being a regular file, which gives the "not a
    // regular file" note.
    QVERIFY(QDir(m_files.folder()).mkdir(u"folder.conf"_s));
    const kit::FinalSettings read = kit::readFinalSettings(path);
    QCOMPARE(read.goal, kit::defaultGoal);
    QCOMPARE(read.notes.size(), 1);
    QVERIFY2(read.notes.front().contains(u"это не обычный файл. Цель по умолчанию."_s),
             qPrintable(read.notes.front()));
}

void TestFinalSettings::noFileGivesTheDefaultQuietly() {
    // none.conf is never written, so the file is absent and no note is expected.
    const kit::FinalSettings read = kit::readFinalSettings(m_files.path(u"none.conf"_s));
    QCOMPARE(read.goal, kit::defaultGoal);
    QCOMPARE(read.notes, QStringList());
}

QTEST_GUILESS_MAIN(TestFinalSettings)
#include "tst_final_settings.moc"
