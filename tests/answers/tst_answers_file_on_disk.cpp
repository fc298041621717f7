// Reading answers files from the disk: what is not a regular file is refused at once, and the
// example files hold the built-in tables.
#include "answers_fixture.h"
#include "kit_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace answers_fixture;
// Makes a file or another thing in a folder and gives the path to read.
using Prepare = QString (*)(const QString& folder);
Q_DECLARE_METATYPE(Prepare)

namespace {

QString written(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("The test cannot write its file");
    return path;
}

QString linked(const QString& target, const QString& link) {
    if (!QFile::link(target, link))
        qFatal("The test cannot make its link");
    return link;
}

QByteArray sampleOfSize(qint64 size) {
    return sampleFile + QByteArray(size - sampleFile.size(), '\n');
}

// Opens a named pipe for writing without waiting, so that a reader waiting on it goes on.
void releasePipe(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (descriptor >= 0)
        ::close(descriptor);
}

} // namespace

class TestAnswersFileOnDisk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileOnDiskIsReadOrRefusedAtOnce_data();
    void fileOnDiskIsReadOrRefusedAtOnce();
    void exampleScoresEveryBuiltInAnswer_data();
    void exampleScoresEveryBuiltInAnswer();
};

void TestAnswersFileOnDisk::fileOnDiskIsReadOrRefusedAtOnce_data() {
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QString>("words"); // empty: the file is read
    const auto place = [](const char* name, Prepare prepare, const QString& words) {
        QTest::newRow(name) << prepare << words;
    };
    place("a file", [](const QString& folder) { return written(folder + u"/а.csv"_s, sampleFile); },
          {});
    place("a link to a file",
          [](const QString& folder) {
              return linked(written(folder + u"/а.csv"_s, sampleFile), folder + u"/ссылка.csv"_s);
          },
          {});
    place("a file of the largest size",
          [](const QString& folder) {
              return written(folder + u"/а.csv"_s, sampleOfSize(answers::largestAnswersFile));
          },
          {});
    place(
        "a file a byte larger",
        [](const QString& folder) {
            return written(folder + u"/а.csv"_s, sampleOfSize(answers::largestAnswersFile + 1));
        },
        u"файл слишком большой: 1025 КБ"_s);
    place(
        "a folder", [](const QString& folder) { return folder; },
        u"здесь лежит папка, а не файл"_s);
    place(
        "a named pipe",
        [](const QString& folder) {
            const QString pipe = folder + u"/канал.csv"_s;
            if (::mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0)
                qFatal("The test cannot make its named pipe");
            return pipe;
        },
        u"здесь лежит именованный канал"_s);
    place(
        "a device", [](const QString&) { return u"/dev/null"_s; }, u"здесь лежит устройство"_s);
    place(
        "a link to nowhere",
        [](const QString& folder) {
            return linked(folder + u"/нет.csv"_s, folder + u"/ссылка.csv"_s);
        },
        u"это ссылка на «"_s);
    place(
        "links in a circle",
        [](const QString& folder) {
            return linked(folder + u"/ссылка.csv"_s, folder + u"/ссылка.csv"_s);
        },
        u"ссылки ведут по кругу"_s);
    place(
        "no file", [](const QString& folder) { return folder + u"/нет.csv"_s; },
        u"не удаётся прочитать: такого файла или папки нет; проверьте имя"_s);
    place(
        "a path through a file",
        [](const QString& folder) {
            return written(folder + u"/а.csv"_s, sampleFile) + u"/б.csv"_s;
        },
        u"не удаётся прочитать: часть пути — не папка; проверьте путь"_s);
    place(
        "a file without the right to read",
        [](const QString& folder) {
            const QString path = written(folder + u"/а.csv"_s, sampleFile);
            QFile::setPermissions(path, QFileDevice::WriteOwner);
            return path;
        },
        u"не удаётся прочитать: нет прав доступа; откройте к нему доступ"_s);
}

void TestAnswersFileOnDisk::fileOnDiskIsReadOrRefusedAtOnce() {
    QFETCH(Prepare, prepare);
    QFETCH(QString, words);
    if (words.contains(u"прав"_s) && ::geteuid() == 0)
        QSKIP("The superuser reads any file");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = prepare(folder.path());
    auto reading = std::async(std::launch::async, [path] {
        try {
            return std::pair(answers::readAnswersFile(path), QString());
        } catch (const kit::KitError& error) {
            return std::pair(Tables{}, error.message());
        }
    });
    if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        releasePipe(path);
        QFAIL("Reading the file waited on it");
    }
    const auto [tables, message] = reading.get();
    if (words.isEmpty()) {
        QCOMPARE(message, QString());
        QCOMPARE(tables, answers::parseAnswersFile(sampleFile, shownName));
        return;
    }
    QVERIFY2(message.startsWith(u"Файл ответов «%1»: "_s.arg(path)), qPrintable(message));
    QVERIFY2(message.contains(words), qPrintable(message));
}

void TestAnswersFileOnDisk::exampleScoresEveryBuiltInAnswer_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("tableCount");
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("place"); // in its table
    using Answers = std::initializer_list<std::pair<QString, const char*>>;
    const auto table = [](const char* file, int tableCount, int question, Answers answers) {
        int place = 0;
        for (const auto& [answer, points] : answers)
            QTest::addRow("%s, question %d, %s", file, question, qPrintable(answer))
                << QString::fromLatin1(file) << tableCount << question << answer
                << QString::fromLatin1(points) << place++;
    };
    // clang-format off
    table("finale.csv", 5, 1, {{u"Гуньку"_s, "35"}, {u"Пончика"_s, "25"}, {u"Торопыжку"_s, "20"},
        {u"Пульку и Бульку"_s, "10"}, {u"Знайку"_s, "7"}, {u"Пилюлькина"_s, "3"}});
    table("finale.csv", 5, 2, {{u"голубая шляпа"_s, "33"}, {u"желтые брюки"_s, "27"},
        {u"оранжевая рубашка"_s, "18"}, {u"зеленый галстук"_s, "12"}, {u"черные ботинки"_s, "7"},
        {u"не знаю"_s, "3"}});
    table("finale.csv", 5, 3, {{u"Синеглазку"_s, "37"}, {u"Медуницу"_s, "24"}, {u"Снежинку"_s, "20"},
        {u"Кубышку"_s, "10"}, {u"Галочку"_s, "7"}, {u"Маргаритку"_s, "2"}});
    table("finale.csv", 5, 4, {{u"труба"_s, "45"}, {u"скрипка"_s, "20"}, {u"балалайка"_s, "15"},
        {u"гусли"_s, "11"}, {u"гармошка"_s, "6"}, {u"не знаю"_s, "3"}});
    table("finale.csv", 5, 5, {{u"Винтик"_s, "30"}, {u"Шпунтик"_s, "25"}, {u"Смекайло"_s, "18"},
        {u"Знайка"_s, "17"}, {u"Шурупчик"_s, "8"}, {u"Соломка"_s, "2"}});
    table("big.csv", 1, 1, {{u"суп"_s, "1"}, {u"пюре"_s, "2"}, {u"сок"_s, "1"}, {u"компот"_s, "2"},
        {u"кисель"_s, "1"}, {u"чай"_s, "2"}});
    // clang-format on
}

// Each example holds the built-in tables of its program: the same answers in the same order
// with the same points, so that each built-in answer scores as on the built-in board.
void TestAnswersFileOnDisk::exampleScoresEveryBuiltInAnswer() {
    QFETCH(QString, file);
    QFETCH(int, tableCount);
    QFETCH(int, question);
    QFETCH(QString, answer);
    QFETCH(QString, points);
    QFETCH(int, place);
    const Tables tables = answers::readAnswersFile(QString::fromUtf8(EXAMPLES_DIR "/") + file);
    QCOMPARE(tables.size(), std::size_t(tableCount));
    const answers::QuestionTable& table = tables.at(std::size_t(question - 1));
    QCOMPARE(table.answers.size(), std::size_t(6));
    QCOMPARE(table.answers.at(std::size_t(place)), accepted({answer}, qPrintable(points)));
    QCOMPARE(answers::pointsFor(kit::LooseValue(answer), table), points);
}

KIT_TEST_MAIN(TestAnswersFileOnDisk)
#include "tst_answers_file_on_disk.moc"
