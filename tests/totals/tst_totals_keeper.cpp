// The totals a window keeps, on their own: a game, a new show and a take-back in "a.txt", the
// host asked where the file is missing, the one message of a take-back refused, and what other
// programs write coming back while the window's own writes do not.

#include "host/form_window.h"
#include "kit_test.h"
#include "messages/kit_error.h"
#include "sample_form.h"
#include "totals/totals_keeper.h"
#include "working_directory.h"

#include <QSaveFile>
#include <QSignalSpy>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// What a game gives: a fixed number of points.
std::function<double()> points(double value) {
    return [value] { return value; };
}

// Another program's write: a new file in the place of "a.txt".
bool writeAsAnotherProgram(const WorkingDirectory& folder, const QByteArray& content) {
    QSaveFile file(folder.file(u"a.txt"_s));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.commit();
}

// A window whose questions the test answers, and the totals it keeps.
struct Kept {
    explicit Kept(bool answer = true)
        : totals(window, {}) {
        window.setAnswerer([this, answer](const QString& question) {
            questions << question;
            return answer;
        });
    }

    kit::FormWindow window{sample::sampleForm};
    totals::TotalsKeeper totals;
    QStringList questions;
};

} // namespace

class TestTotalsKeeper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void aGameIsAddedToTheFile();
    void aMissingFileIsStartedOnlyOnYes_data();
    void aMissingFileIsStartedOnlyOnYes();
    void aNewShowMakesTheTotalsZero();
    void aGameIsTakenBack();
    void aTakeBackIsRefusedInTheWindowsWords();
    void onlyOtherProgramsWritesComeBack();

private:
    std::optional<WorkingDirectory> m_folder;
};

void TestTotalsKeeper::init() {
    m_folder.emplace();
}

void TestTotalsKeeper::cleanup() {
    m_folder.reset();
}

void TestTotalsKeeper::aGameIsAddedToTheFile() {
    m_folder->write("10\n20\n");
    Kept kept;
    const std::optional<totals::CycleResult> game = kept.totals.recordGame(points(3), points(4));
    QVERIFY(game.has_value());
    QCOMPARE(m_folder->content(), QByteArray("13\n24\n"));
    QCOMPARE(game->teamTotal2, u"24"_s);
    QCOMPARE(game->game.before, (totals::ScoreLines{u"10"_s, u"20"_s}));
    QCOMPARE(kept.totals.path(), m_folder->file(u"a.txt"_s));
    QVERIFY(kept.questions.isEmpty());
}

void TestTotalsKeeper::aMissingFileIsStartedOnlyOnYes_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QByteArray>("file"); // after the game; null: none
    QTest::newRow("«Да»") << true << QByteArray("3\n4\n");
    QTest::newRow("«Нет»") << false << QByteArray();
}

void TestTotalsKeeper::aMissingFileIsStartedOnlyOnYes() {
    QFETCH(bool, answer);
    QFETCH(QByteArray, file);
    Kept kept(answer);
    const std::optional<totals::CycleResult> game = kept.totals.recordGame(points(3), points(4));
    QCOMPARE(game.has_value(), answer);
    QCOMPARE(m_folder->content(), file);
    QCOMPARE(kept.questions.size(), 1);
    QVERIFY2(kept.questions.first().startsWith(u"Файл итогов не найден"_s),
             qPrintable(kept.questions.first()));
}

void TestTotalsKeeper::aNewShowMakesTheTotalsZero() {
    m_folder->write("10\n20\n");
    Kept kept;
    const std::optional<totals::NewShow> show = kept.totals.startNewShow();
    QVERIFY(show.has_value());
    QCOMPARE(m_folder->content(), QByteArray("0\n0\n"));
    QCOMPARE(kept.questions, QStringList{u"Начать новую игру? Итоги в a.txt станут 0 и 0."_s});
    // What was there before can be put back, as a game taken back.
    QVERIFY(show->reset.has_value());
    kept.totals.takeBack(*show->reset, {});
    QCOMPARE(m_folder->content(), QByteArray("10\n20\n"));
}

void TestTotalsKeeper::aGameIsTakenBack() {
    m_folder->write("10\n20\n");
    Kept kept;
    const std::optional<totals::CycleResult> game = kept.totals.recordGame(points(3), points(4));
    QVERIFY(game.has_value());
    kept.totals.takeBack(game->game, {});
    QCOMPARE(m_folder->content(), QByteArray("10\n20\n"));
}

// The message is the keeper's; the window names what it takes back and what follows.
void TestTotalsKeeper::aTakeBackIsRefusedInTheWindowsWords() {
    m_folder->write("10\n20\n");
    Kept kept;
    const std::optional<totals::CycleResult> game = kept.totals.recordGame(points(3), points(4));
    QVERIFY(game.has_value());
    QVERIFY(writeAsAnotherProgram(*m_folder, "50\n27\n"));
    try {
        kept.totals.takeBack(
            game->game, {.what = u"Этот счёт"_s, .since = u"после него"_s, .then = u". Всё."_s});
        QFAIL("a file changed since was taken back");
    } catch (const kit::KitError& refused) {
        QCOMPARE(
            refused.message(),
            u"Этот счёт нельзя отменить: после него файл итогов «%1» изменился — его "
            u"записала другая программа или его исправили вручную, и итоги уже включают "
            u"более позднюю игру.\nИтоги не изменились. Всё."_s.arg(m_folder->file(u"a.txt"_s)));
    }
    QCOMPARE(m_folder->content(), QByteArray("50\n27\n"));
}

// The file is read at the start; after that, what the window wrote itself is not read back,
// and what another program wrote is, once.
void TestTotalsKeeper::onlyOtherProgramsWritesComeBack() {
    m_folder->write("10\n20\n");
    Kept kept;
    QSignalSpy read(&kept.totals, &totals::TotalsKeeper::totalsRead);
    kept.totals.start();
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.takeFirst(), (QVariantList{u"10"_s, u"20"_s}));

    QVERIFY(kept.totals.recordGame(points(3), points(4)).has_value());
    kept.totals.follower().look();
    QCOMPARE(read.size(), 0);

    QVERIFY(writeAsAnotherProgram(*m_folder, "50\n27\n"));
    kept.totals.follower().look();
    kept.totals.follower().look();
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.takeFirst(), (QVariantList{u"50"_s, u"27"_s}));
}

KIT_TEST_MAIN(TestTotalsKeeper)
#include "tst_totals_keeper.moc"
