// The file a window plays, on a window of the sample form: read and named in the title, kept as
// it was by a bad file, read again after an edit, and nothing read again where none is played.

#include "answers/played_file.h"
#include "answers_fixture.h"
#include "forms/form_view.h"
#include "kit_test.h"
#include "sample_form.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

bool save(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A window of the sample form and the file it plays, in `shape`.
struct Played {
    explicit Played(const answers::AnswersShape& shape = answers::boardAnswers)
        : file(window, shape, {u"Открыть"_s, u"Таблицы"_s}) {}

    kit::FormView window{sample::sampleForm};
    answers::PlayedFile file;
};

} // namespace

class TestPlayedFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void aFileReadIsPlayedAndNamed();
    void aBadFileChangesNothing();
    void anEditedFileIsReadAgain();
    void nothingIsReadAgainWithoutAFile();

private:
    std::optional<QTemporaryDir> m_folder;
};

void TestPlayedFile::init() {
    m_folder.emplace();
}

void TestPlayedFile::aFileReadIsPlayedAndNamed() {
    Played played;
    const QString path = m_folder->filePath(u"ответы.csv"_s);
    QVERIFY(save(path, answers_fixture::sampleFile));
    const std::vector<answers::QuestionTable> questions = played.file.read(path);
    QCOMPARE(questions.size(), std::size_t(1));
    QCOMPARE(played.file.path(), path);
    QCOMPARE(played.window.windowTitle(), u"Проба — ответы.csv"_s);
}

void TestPlayedFile::aBadFileChangesNothing() {
    Played played;
    const QString good = m_folder->filePath(u"ответы.csv"_s);
    const QString bad = m_folder->filePath(u"плохой.csv"_s);
    QVERIFY(save(good, answers_fixture::sampleFile));
    QVERIFY(save(bad, "1;Гуньку;много\n"));
    played.file.read(good);
    QVERIFY_THROWS_EXCEPTION(kit::KitError, played.file.read(bad));
    QCOMPARE(played.file.path(), good);
    QCOMPARE(played.window.windowTitle(), u"Проба — ответы.csv"_s);
}

void TestPlayedFile::anEditedFileIsReadAgain() {
    Played played(answers::roundAnswers);
    const QString path = m_folder->filePath(u"раунд.csv"_s);
    QVERIFY(save(path, "1;кошка;40\n"));
    QCOMPARE(played.file.read(path).size(), std::size_t(1));
    QVERIFY(save(path, "1;кошка;40\n2;собака;30\n"));
    const auto again = played.file.readAgain();
    QVERIFY(again.has_value());
    QCOMPARE(again->size(), std::size_t(2));
}

void TestPlayedFile::nothingIsReadAgainWithoutAFile() {
    Played played;
    QVERIFY(!played.file.readAgain().has_value());
    QVERIFY(played.file.path().isEmpty());
    QCOMPARE(played.window.windowTitle(), u"Проба"_s); // the caption alone
}

KIT_TEST_MAIN(TestPlayedFile)
#include "tst_played_file.moc"
