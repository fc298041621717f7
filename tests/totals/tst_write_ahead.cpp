// A write to "a.txt" told before it is made, under the file's lock, so that a program may keep
// it first; and a write looked for afterwards, as a program started again after a crash does.
#include "kit_test.h"
#include "messages/kit_error.h"
#include "totals/score_cycle.h"
#include "working_directory.h"

#include <QSaveFile>
#include <optional>

using namespace Qt::Literals::StringLiterals;

class TestWriteAhead : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_folder.emplace();
        m_folder->write("10\n20\n");
    }
    // Resetting the optional destroys the folder, whose destructor makes the previous directory
    // current again.
    void cleanup() { m_folder.reset(); }
    void aGameIsToldBeforeItIsWritten();
    void aWriteThatCannotBeKeptIsNotMade();
    void aWriteIsFoundOrNot_data();
    void aWriteIsFoundOrNot();

private:
    std::optional<WorkingDirectory> m_folder;
};

void TestWriteAhead::aGameIsToldBeforeItIsWritten() {
    std::optional<totals::PlannedWrite> told;
    QByteArray fileWhenTold;
    // The stamp of a.txt before the game, so the planned write can be checked to name the version
    // it replaces.
    const totals::FileStamp before = *totals::ScoreFile(u"a.txt"_s).stamp();
    // Scores of 5 and 0 turn 10 and 20 into 15 and 20, and the callback copies the write and reads
    // a.txt while the cycle is still running.
    const totals::CycleResult result = totals::runUpdateCycle(
        [] { return 5.0; }, [] { return 0.0; }, {}, totals::WhenMissing::Refuse,
        [&](const totals::PlannedWrite& write) {
            told = write;
            fileWhenTold = m_folder->content();
        });
    QVERIFY(told);
    QCOMPARE(fileWhenTold, QByteArray("10\n20\n")); // not yet written
    QCOMPARE(told->before, (totals::ScoreLines{u"10"_s, u"20"_s}));
    QCOMPARE(told->after, (totals::ScoreLines{u"15"_s, u"20"_s}));
    QCOMPARE(told->replaced, before);
    QCOMPARE(told->path, result.game.path);
    // Once the cycle has returned, the planned lines are in the file.
    QCOMPARE(m_folder->content(), QByteArray("15\n20\n"));
}

void TestWriteAhead::aWriteThatCannotBeKeptIsNotMade() {
    // A callback that throws stands for a program that cannot keep the planned write first.
    const auto refuse = [](const totals::PlannedWrite&) { throw kit::KitError(u"не сохранить"_s); };
    QVERIFY_THROWS_EXCEPTION(kit::KitError,
                             totals::runUpdateCycle([] { return 5.0; }, [] { return 0.0; }, {},
                                                    totals::WhenMissing::Refuse, refuse));
    QVERIFY_THROWS_EXCEPTION(kit::KitError, totals::startNewShow({}, refuse));
    QCOMPARE(m_folder->content(), QByteArray("10\n20\n"));
    // The lock is let go: the next game goes in.
    totals::runUpdateCycle([] { return 1.0; }, [] { return 1.0; });
    // With default arguments a game of 1 and 1 gives 11 and 21, so neither refusal left the file
    // blocked.
    QCOMPARE(m_folder->content(), QByteArray("11\n21\n"));
}

// The write of 10/20 → 15/20, and what became of the file after it.
void TestWriteAhead::aWriteIsFoundOrNot_data() {
    QTest::addColumn<QString>("after");
    QTest::addColumn<totals::Landing>("landing");
    QTest::newRow("never made") << u"nothing"_s << totals::Landing::NotLanded;
    // Only the mode bits change, and the row still expects NotLanded.
    QTest::newRow("never made, the file's permissions changed")
        << u"permissions"_s << totals::Landing::NotLanded;
    QTest::newRow("made") << u"written"_s << totals::Landing::Landed;
    // Here the file ends at 16 and 21 after the planned 15 and 20, so the result is Unknown.
    QTest::newRow("made, then another game") << u"written, another"_s << totals::Landing::Unknown;
    QTest::newRow("not made, another game") << u"another"_s << totals::Landing::Unknown;
    // The same 10 and 20 as before, saved as a new file, still give Unknown, so the lines alone do
    // not decide.
    QTest::newRow("not made, the same lines saved anew by hand")
        << u"saved by hand"_s << totals::Landing::Unknown;
    QTest::newRow("the file gone") << u"removed"_s << totals::Landing::Unknown;
}

void TestWriteAhead::aWriteIsFoundOrNot() {
    QFETCH(QString, after);
    QFETCH(totals::Landing, landing);
    // The write is only planned from the current stamp, and the words in `after` choose what then
    // happens to the file.
    const totals::ScoreFile file(u"a.txt"_s);
    const totals::PlannedWrite write{.path = file.path(),
                                     .before = {u"10"_s, u"20"_s},
                                     .after = {u"15"_s, u"20"_s},
                                     .replaced = *file.stamp()};
    if (after.startsWith(u"written"_s))
        totals::runUpdateCycle([] { return 5.0; }, [] { return 0.0; });
    if (after.endsWith(u"another"_s))
        totals::runUpdateCycle([] { return 1.0; }, [] { return 1.0; });
    if (after == u"saved by hand"_s) {
        QSaveFile hand(file.path());
        QVERIFY(hand.open(QIODevice::WriteOnly));
        hand.write("10\n20\n");
        QVERIFY(hand.commit());
    }
    if (after == u"permissions"_s)
        QVERIFY(QFile::setPermissions(file.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    if (after == u"removed"_s)
        QVERIFY(QFile::remove(file.path()));
    const totals::WriteFound found = totals::findWrite(write);
    QCOMPARE(found.landing, landing);
    if (landing == totals::Landing::Landed)
        QCOMPARE(found.written, *file.stamp());
}

KIT_TEST_MAIN(TestWriteAhead)
#include "tst_write_ahead.moc"
