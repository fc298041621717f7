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
    kit::FormView window(sample::sampleForm);
    answers::PlayedFile played(window, answers::boardAnswers, {u"Открыть"_s, u"Таблицы"_s});
    const QString path = m_folder->filePath(u"ответы.csv"_s);
    QVERIFY(save(path, answers_fixture::sampleFile));
    const std::vector<answers::QuestionTable> questions = played.read(path);
    QCOMPARE(questions.size(), std::size_t(1));
    QCOMPARE(played.path(), path);
    QCOMPARE(window.windowTitle(), u"Проба — ответы.csv"_s);
}

void TestPlayedFile::aBadFileChangesNothing() {
    kit::FormView window(sample::sampleForm);
    answers::PlayedFile played(window, answers::boardAnswers, {u"Открыть"_s, u"Таблицы"_s});
    const QString good = m_folder->filePath(u"ответы.csv"_s);
    const QString bad = m_folder->filePath(u"плохой.csv"_s);
    QVERIFY(save(good, answers_fixture::sampleFile));
    QVERIFY(save(bad, "1;Гуньку;много\n"));
    played.read(good);
    QVERIFY_THROWS_EXCEPTION(kit::KitError, played.read(bad));
    QCOMPARE(played.path(), good);
    QCOMPARE(window.windowTitle(), u"Проба — ответы.csv"_s);
}

void TestPlayedFile::anEditedFileIsReadAgain() {
    kit::FormView window(sample::sampleForm);
    answers::PlayedFile played(window, answers::roundAnswers, {u"Открыть"_s, u"Таблицы"_s});
    const QString path = m_folder->filePath(u"раунд.csv"_s);
    QVERIFY(save(path, "1;кошка;40\n"));
    QCOMPARE(played.read(path).size(), std::size_t(1));
    QVERIFY(save(path, "1;кошка;40\n2;собака;30\n"));
    const auto again = played.readAgain();
    QVERIFY(again.has_value());
    QCOMPARE(again->size(), std::size_t(2));
}

void TestPlayedFile::nothingIsReadAgainWithoutAFile() {
    kit::FormView window(sample::sampleForm);
    answers::PlayedFile played(window, answers::boardAnswers, {u"Открыть"_s, u"Таблицы"_s});
    QVERIFY(!played.readAgain().has_value());
    QVERIFY(played.path().isEmpty());
    QCOMPARE(window.windowTitle(), u"Проба"_s); // the caption alone
}

KIT_TEST_MAIN(TestPlayedFile)
#include "tst_played_file.moc"
