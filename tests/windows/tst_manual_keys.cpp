// Every key of every window is written once, in the window's table of keys, from which it is
// bound and F1 names it; here that table is held against what else names the keys: the shortcuts
// the window really has, the README's table of programs and its table of keys, and the KEYS
// section of both manual pages. A key added in the code and forgotten in a manual fails here, and
// so does a key a manual still names after the code dropped it.

#include "kit_programs.h"
#include "kit_test.h"
#include "program_rows.h"
#include "round/round_controls.h"
#include "working_directory.h"

#include <QFile>
#include <QRegularExpression>
#include <QShortcut>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The names of keys in a text as the manuals write them: "F5", "Ctrl+O", "PgDn", "Ctrl+Plus",
// "Ctrl+="; a range such as "Alt+1…Alt+8" or "Alt+1 " ... " Alt+8" (roff) names each key in it.
QStringList keyNames(const QString& text) {
    static const QRegularExpression name(
        uR"((?<![\w+])((?:(?:Ctrl|Alt|Shift)\+)*(?:F\d{1,2}|Esc|Enter|PgDn|PgUp|Plus|Minus|=|[0-9A-Z]))(?![\w]))"_s);
    static const QRegularExpression range(uR"(((?:Ctrl|Alt)\+)(\d)[" ]*(?:…|\.\.\.)[" ]*\1(\d))"_s);
    QStringList names;
    for (const QRegularExpressionMatch& match : name.globalMatch(text))
        names << match.captured(1);
    for (const QRegularExpressionMatch& match : range.globalMatch(text))
        for (int digit = match.captured(2).toInt(); digit <= match.captured(3).toInt(); ++digit)
            names << match.captured(1) + QString::number(digit);
    names.removeDuplicates();
    return names;
}

// The cells of the README's table row that begins with the program's name in backquotes.
QStringList readmeRow(const QString& readme, const QString& program) {
    for (const QString& line : readme.split(u'\n'))
        if (line.startsWith(u"| "_s) && line.section(u'|', 1, 1).contains(u'`' + program + u'`'))
            return line.split(u'|');
    return {};
}

// The first cells of the README's table of keys ("| key | what it does |").
QString readmeKeyCells(const QString& readme) {
    const qsizetype start = readme.indexOf(u"| key | what it does |"_s);
    if (start < 0)
        return {};
    QStringList cells;
    for (const QString& line : readme.mid(start).split(u'\n').mid(2)) {
        if (!line.startsWith(u'|'))
            break;
        cells << line.section(u'|', 1, 1);
    }
    return cells.join(u'\n');
}

// A manual page's KEYS section as it speaks to `program`: all of it but the subsections of the
// other programs (a subsection names in its title the programs it is about).
QString manualKeys(const QString& page, const QString& keysTitle, const QString& program) {
    const qsizetype start = page.indexOf(u".SH "_s + keysTitle);
    if (start < 0)
        return {};
    const qsizetype end = page.indexOf(u"\n.SH "_s, start + 1);
    QString kept;
    bool keep = true;
    for (const QString& line : page.mid(start, end < 0 ? -1 : end - start).split(u'\n')) {
        if (line.startsWith(u".SS "_s)) {
            bool aboutAProgram = false;
            for (const kit_programs::Program& any : kit_programs::programs)
                aboutAProgram |= line.contains(
                    QRegularExpression(u"\\b"_s + QString::fromUtf8(any.name.data()) + u"\\b"_s));
            keep =
                !aboutAProgram || line.contains(QRegularExpression(u"\\b"_s + program + u"\\b"_s));
        }
        if (keep)
            kept += line + u'\n';
    }
    return kept;
}

QStringList missingFrom(const QStringList& wanted, const QStringList& named) {
    QStringList missing;
    for (const QString& key : wanted)
        if (!named.contains(key))
            missing << key;
    return missing;
}

} // namespace

class TestManualKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theWindowHasNoKeyOutsideItsTable_data();
    void theWindowHasNoKeyOutsideItsTable();
    void theReadmeNamesEveryKey_data();
    void theReadmeNamesEveryKey();
    void theManualPagesNameEveryKey_data();
    void theManualPagesNameEveryKey();
    void aRangeNamesEachKeyInIt();
    void aPressIsNamedAsTheManualsWriteIt_data();
    void aPressIsNamedAsTheManualsWriteIt();

private:
    std::optional<WorkingDirectory> m_folder;
};

void TestManualKeys::init() {
    m_folder.emplace();
}

void TestManualKeys::cleanup() {
    m_folder.reset();
}

void TestManualKeys::theWindowHasNoKeyOutsideItsTable_data() {
    kit_programs::addProgramRows();
}

// Every shortcut of the window (or key whose presses it stamps) is a key of its table, and every
// key of its table that is not Enter in a box is one: nothing binds a key behind the table's
// back.
void TestManualKeys::theWindowHasNoKeyOutsideItsTable() {
    QFETCH(QString, program);
    const kit_programs::OpenProgram opened(program.toStdString());
    QStringList shortcuts;
    for (const QShortcut* shortcut : opened.window().findChildren<QShortcut*>())
        shortcuts << kit::manualName(shortcut->key());
    for (const QKeySequence& stamped : opened.window().stampedKeys()) // a team's button
        shortcuts << kit::manualName(stamped);
    shortcuts.sort();
    QStringList tabled = kit::manualNames(opened.host->keys());
    tabled.removeAll(u"Enter"_s);
    tabled.sort();
    QCOMPARE(shortcuts, tabled);
}

void TestManualKeys::theReadmeNamesEveryKey_data() {
    kit_programs::addProgramRows();
}

// The README's table of programs lists each program's keys, no more and no fewer, and its table
// of keys tells what each of them does.
void TestManualKeys::theReadmeNamesEveryKey() {
    QFETCH(QString, program);
    const QString readme = readText(QStringLiteral(README_PATH));
    QVERIFY2(!readme.isEmpty(), README_PATH);
    const QStringList row = readmeRow(readme, program);
    QVERIFY2(row.size() > 3, qPrintable(u"no row of %1 in the README's table"_s.arg(program)));
    const kit_programs::OpenProgram opened(program.toStdString());
    const QStringList bound = kit::manualNames(opened.host->keys());
    const QStringList listed = keyNames(row.at(3));
    QVERIFY2(missingFrom(bound, listed).isEmpty(),
             qPrintable(u"the README's row lacks "_s + missingFrom(bound, listed).join(u", "_s)));
    QVERIFY2(missingFrom(listed, bound).isEmpty(),
             qPrintable(u"the README's row names keys the window does not have: "_s +
                        missingFrom(listed, bound).join(u", "_s)));
    const QStringList described = keyNames(readmeKeyCells(readme));
    QVERIFY2(missingFrom(bound, described).isEmpty(),
             qPrintable(u"the README's table of keys lacks "_s +
                        missingFrom(bound, described).join(u", "_s)));
}

void TestManualKeys::theManualPagesNameEveryKey_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("keysTitle");
    for (const kit_programs::Program& program : kit_programs::programs) {
        const QString name = QString::fromUtf8(program.name.data());
        QTest::addRow("%s, English", program.name.data()) << name << u"quizkit.6.in"_s << u"KEYS"_s;
        QTest::addRow("%s, Russian", program.name.data())
            << name << u"quizkit.ru.6.in"_s << u"КЛАВИШИ"_s;
    }
}

void TestManualKeys::theManualPagesNameEveryKey() {
    QFETCH(QString, program);
    QFETCH(QString, page);
    QFETCH(QString, keysTitle);
    const QString text = readText(QStringLiteral(PACKAGING_DIR "/") + page);
    const QString keys = manualKeys(text, keysTitle, program);
    QVERIFY2(!keys.isEmpty(), qPrintable(u"no %1 section in %2"_s.arg(keysTitle, page)));
    const kit_programs::OpenProgram opened(program.toStdString());
    const QStringList missing = missingFrom(kit::manualNames(opened.host->keys()), keyNames(keys));
    QVERIFY2(missing.isEmpty(), qPrintable(page + u" lacks "_s + missing.join(u", "_s)));
}

// The reading of the manuals: a range is each key in it, in the README's and in roff's way.
void TestManualKeys::aRangeNamesEachKeyInIt() {
    QCOMPARE(keyNames(u"**Alt+1…Alt+3**, F1"_s),
             (QStringList{u"Alt+1"_s, u"Alt+3"_s, u"F1"_s, u"Alt+2"_s}));
    QCOMPARE(keyNames(u".BR Ctrl+1 \" ... \" Ctrl+2"_s), (QStringList{u"Ctrl+1"_s, u"Ctrl+2"_s}));
    QCOMPARE(keyNames(u"F11, Ctrl+Plus (or Ctrl+=)"_s),
             (QStringList{u"F11"_s, u"Ctrl+Plus"_s, u"Ctrl+="_s}));
}

void TestManualKeys::aPressIsNamedAsTheManualsWriteIt_data() {
    QTest::addColumn<QKeySequence>("press");
    QTest::addColumn<QString>("name");
    QTest::newRow("a function key") << QKeySequence(Qt::Key_F5) << u"F5"_s;
    QTest::newRow("a standard key") << QKeySequence(QKeySequence::Open) << u"Ctrl+O"_s;
    QTest::newRow("page down") << QKeySequence(Qt::Key_PageDown) << u"PgDn"_s;
    QTest::newRow("page up") << QKeySequence(Qt::Key_PageUp) << u"PgUp"_s;
    QTest::newRow("zoom in") << QKeySequence(QKeySequence::ZoomIn) << u"Ctrl+Plus"_s;
    QTest::newRow("zoom out") << QKeySequence(QKeySequence::ZoomOut) << u"Ctrl+Minus"_s;
    QTest::newRow("ctrl and equals") << QKeySequence(Qt::CTRL | Qt::Key_Equal) << u"Ctrl+="_s;
    QTest::newRow("alt and a digit") << QKeySequence(Qt::ALT | Qt::Key_3) << u"Alt+3"_s;
    QTest::newRow("escape") << QKeySequence(Qt::Key_Escape) << u"Esc"_s;
}

void TestManualKeys::aPressIsNamedAsTheManualsWriteIt() {
    QFETCH(QKeySequence, press);
    QFETCH(QString, name);
    QCOMPARE(kit::manualName(press), name);
    QCOMPARE(kit::manualName(kit::EnterIn{rounds::control::Said}), u"Enter"_s);
}

KIT_TEST_MAIN(TestManualKeys)
#include "tst_manual_keys.moc"
