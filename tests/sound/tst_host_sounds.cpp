// A host's own sound files: which one plays for a cue, at its own pitch whatever its format,
// rate and channels, and every file that cannot be used passed over at once with its reason,
// the kit's own sound playing instead.
#include "read_override.h"
#include "sound/host_sounds.h"
#include "sound/sound_help.h"
#include "sound_analysis.h"
#include "test_sounds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using kit::Cue;

// Lets Cue values sit in QTest data columns and in the QVariants that QFETCH reads back.
Q_DECLARE_METATYPE(kit::Cue)

namespace {

// What lies at a file's path in a test.
enum class Thing { Tone, Text, TooLong, TooBig, Folder, Pipe, DeviceLink, DanglingLink, Empty };

// Makes the thing at path: a tone is one second of 440 Hz at 22050 Hz, mono.
bool make(Thing thing, const QString& path) {
    // mkfifo needs the path in the file system's own encoding, since the names here are Cyrillic.
    const QByteArray native = QFile::encodeName(path);
    QFile file(path);
    switch (thing) {
    case Thing::Tone:
        return sound_test::writeTone(path, 22050, {440.0}, 1.0);
    case Thing::Text:
        // One line of text, which libsndfile cannot open as audio.
        return file.open(QIODevice::WriteOnly) && file.write("1;Пончик;88\n") > 0;
    case Thing::TooLong:
        // 10.5 s at 8000 Hz stays small on disk but is over the 10 s limit. The expected reason
        // quotes the length as "10,5 с".
        return sound_test::writeTone(path, 8000, {440.0}, 10.5);
    case Thing::TooBig: // holes, so it costs nothing on disk
        // One byte past the size limit. The expected reason shows the size to one decimal, so it
        // reads "10,0 МБ".
        return file.open(QIODevice::WriteOnly) && file.resize(kit::largestSoundFileBytes + 1);
    case Thing::Folder:
        return QDir().mkpath(path);
    case Thing::Pipe:
        return ::mkfifo(native.constData(), 0644) == 0;
    case Thing::DeviceLink:
        // A link whose target is a character device rather than a regular file.
        return QFile::link(u"/dev/zero"_s, path);
    case Thing::DanglingLink:
        // The target, path plus ".gone", is never created.
        return QFile::link(path + u".gone"_s, path);
    case Thing::Empty:
        // Opening for writing creates a zero-length file. The chooser must refuse it as not audio,
        // just as it refuses text.
        return file.open(QIODevice::WriteOnly);
    }
    // Reached only for a value outside the enum.
    return false;
}

// The help's lines for a choice of the one cue, as the window shows them.
QStringList helpOf(Cue cue, const kit::HostSound& sound, const QString& folder) {
    // The rest of the report is fixed. Only this cue's entry in hostSounds comes from the test, so
    // the help lines differ only through the sound given.
    kit::SoundReport report{kit::ServerState::Ready,
                            {},
                            false,
                            true,
                            folder,
                            {},
                            {kit::allCues.begin(), kit::allCues.end()}};
    report.hostSounds[kit::cueIndex(cue)] = sound;
    return kit::soundHelpLines(report);
}

} // namespace

class TestHostSounds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs what lies at the path with the start of the Russian reason the chooser must
    // give for passing it over.
    void passesOverWhatCannotPlay_data() {
        QTest::addColumn<Thing>("thing");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not audio") << Thing::Text << u"это не звуковой файл"_s;
        QTest::newRow("empty") << Thing::Empty << u"это не звуковой файл"_s;
        QTest::newRow("longer than 10 s")
            << Thing::TooLong << u"звучит дольше 10 секунд (10,5 с)"_s;
        QTest::newRow("over 10 MiB") << Thing::TooBig << u"файл больше 10 МБ (10,0 МБ)"_s;
        QTest::newRow("a folder") << Thing::Folder << u"это папка, а не файл"_s;
        QTest::newRow("a named pipe") << Thing::Pipe << u"это именованный канал, а не файл"_s;
        QTest::newRow("a link to /dev/zero") << Thing::DeviceLink << u"это устройство, а не файл"_s;
        QTest::newRow("a link to nothing")
            << Thing::DanglingLink << u"это ссылка, которая ведёт в никуда"_s;
    }

    void passesOverWhatCannotPlay() {
        QFETCH(Thing, thing);
        QFETCH(QString, reason);
        const QTemporaryDir folder;
        // The name always fits Cue::Right with an accepted extension, so only the thing at the
        // path decides whether it is refused.
        const QString path = folder.filePath(u"верно.wav"_s);
        QVERIFY(make(thing, path));
        const kit::HostSound sound = kit::chooseHostSound(folder.path(), Cue::Right);
        checkRefused(sound, path, reason, folder.path());
    }

    // A file its owner may not read, also when the test runs as the superuser.
    void passesOverAnUnreadableFile() {
        const QTemporaryDir folder;
        const QString path = folder.filePath(u"время.flac"_s);
        QVERIFY(sound_test::writeTone(path, 44100, {440.0}, 1.0));
        // Empty permissions take away read access from owner, group and others alike.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        // The guard lives until the function returns, so chooseHostSound runs while it is in
        // force.
        const WithoutReadOverride asAHost;
        const kit::HostSound sound = kit::chooseHostSound(folder.path(), Cue::Time);
        checkRefused(sound, path, u"нет прав доступа"_s, folder.path());
    }

    // Rates unlike kit::streamRate, mono and stereo, and a lossless and a lossy codec each, so
    // that conversion must keep the pitch in every case.
    void playsAtItsOwnPitch_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rate");
        QTest::addColumn<std::vector<double>>("frequencies");
        QTest::newRow("WAV, 22050 Hz mono")
            << u"верно.wav"_s << 22050 << std::vector<double>{440.0};
        QTest::newRow("FLAC, 44100 Hz stereo")
            << u"верно.flac"_s << 44100 << std::vector<double>{440.0, 440.0};
        QTest::newRow("Ogg Vorbis, 32000 Hz mono")
            << u"верно.ogg"_s << 32000 << std::vector<double>{440.0};
        QTest::newRow("MP3, 22050 Hz mono")
            << u"верно.mp3"_s << 22050 << std::vector<double>{440.0};
        QTest::newRow("MP3, 48000 Hz stereo")
            << u"верно.mp3"_s << 48000 << std::vector<double>{440.0, 440.0};
    }

    void playsAtItsOwnPitch() {
        QFETCH(QString, name);
        QFETCH(int, rate);
        QFETCH(std::vector<double>, frequencies);
        const QTemporaryDir folder;
        QVERIFY(sound_test::writeTone(folder.filePath(name), rate, frequencies, 1.0));
        const kit::HostSound sound = kit::chooseHostSound(folder.path(), Cue::Right);
        // The file is named by its full path in the folder, and a usable file leaves nothing
        // passed over.
        QCOMPARE(sound.file, folder.filePath(name));
        QVERIFY(sound.passedOver.empty());
        // MP3 adds a few milliseconds of encoder delay and padding.
        QVERIFY2(std::abs(kit::clipSeconds(sound.clip) - 1.0) < 0.06,
                 qPrintable(QString::number(kit::clipSeconds(sound.clip))));
        // Channel 1 is measured, so a mono source must also reach the right side of the converted
        // clip. The pitch within 1 Hz of 440 shows the resampling kept it.
        const double pitch =
            sound_test::dominantFrequency(sound_test::channelOf(sound.clip, 1), kit::streamRate);
        QVERIFY2(std::abs(pitch - 440.0) < 1.0, qPrintable(QString::number(pitch)));
        QVERIFY(helpOf(Cue::Right, sound, folder.path())
                    .contains(u"«верно»: звучит файл «%1»."_s.arg(sound.file)));
    }

    // The data covers the order in which extensions and spellings are tried. A usable file that
    // loses to a better one, such as the mp3 beside a wav, still counts as passed over. Another
    // cue's file, or an unknown extension, is ignored without a mention.
    void choosesOneFile_data() {
        QTest::addColumn<Cue>("cue");
        QTest::addColumn<QStringList>("tones");      // files of sound
        QTest::addColumn<QStringList>("texts");      // files of text
        QTest::addColumn<QString>("chosen");         // empty: the kit's own sound
        QTest::addColumn<QStringList>("passedOver"); // in the order they were tried
        QTest::newRow("wav before mp3")
            << Cue::Right << QStringList{u"верно.mp3"_s, u"верно.wav"_s} << QStringList{}
            << u"верно.wav"_s << QStringList{u"верно.mp3"_s};
        QTest::newRow("flac after an unusable wav")
            << Cue::Wrong << QStringList{u"неверно.flac"_s} << QStringList{u"неверно.wav"_s}
            << u"неверно.flac"_s << QStringList{u"неверно.wav"_s};
        QTest::newRow("ogg before mp3")
            << Cue::Time << QStringList{u"время.mp3"_s, u"время.ogg"_s} << QStringList{}
            << u"время.ogg"_s << QStringList{u"время.mp3"_s};
        QTest::newRow("счёт written счет") << Cue::Score << QStringList{u"счет.mp3"_s}
                                           << QStringList{} << u"счет.mp3"_s << QStringList{};
        QTest::newRow("счёт before счет")
            << Cue::Score << QStringList{u"счет.wav"_s, u"счёт.wav"_s} << QStringList{}
            << u"счёт.wav"_s << QStringList{u"счет.wav"_s};
        QTest::newRow("capital extension") << Cue::Time << QStringList{u"время.WAV"_s}
                                           << QStringList{} << u"время.WAV"_s << QStringList{};
        QTest::newRow("another cue's file") << Cue::Right << QStringList{u"неверно.wav"_s}
                                            << QStringList{} << QString() << QStringList{};
        QTest::newRow("another extension") << Cue::Right << QStringList{u"верно.aiff"_s}
                                           << QStringList{} << QString() << QStringList{};
    }

    void choosesOneFile() {
        QFETCH(Cue, cue);
        QFETCH(QStringList, tones);
        QFETCH(QStringList, texts);
        QFETCH(QString, chosen);
        QFETCH(QStringList, passedOver);
        const QTemporaryDir folder;
        for (const QString& name : tones)
            QVERIFY(name.endsWith(u".aiff"_s)
                        ? make(Thing::Text, folder.filePath(name))
                        : sound_test::writeTone(folder.filePath(name), 22050, {440.0}, 0.5));
        for (const QString& name : texts)
            QVERIFY(make(Thing::Text, folder.filePath(name)));
        const kit::HostSound sound = kit::chooseHostSound(folder.path(), cue);
        // An empty "chosen" means the kit's own sound, so no file path is expected.
        QCOMPARE(sound.file, chosen.isEmpty() ? QString() : folder.filePath(chosen));
        QStringList passed;
        // Only file names are compared, in the order the chooser tried them, since the folder
        // differs on each run.
        for (const kit::PassedOverFile& file : sound.passedOver)
            passed << QFileInfo(file.path).fileName();
        QCOMPARE(passed, passedOver);
    }

    // No folder at all is the usual case: nothing to say, the kit's own sounds play.
    void noFolder() {
        // A missing folder gives neither a file nor any passed-over entries, so the help has
        // nothing to report.
        const kit::HostSound sound =
            kit::chooseHostSound(u"/nonexistent/quizkit/sounds"_s, Cue::Right);
        QVERIFY(sound.file.isEmpty());
        QVERIFY(sound.passedOver.empty());
    }

    void folderFromXdgDataHome() {
        // The variable is restored before the comparison. A failing QCOMPARE returns at once and
        // would otherwise leave it changed for later tests.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/srv/show/data");
        const QString folder = kit::hostSoundsFolder();
        qputenv("XDG_DATA_HOME", saved);
        QCOMPARE(folder, u"/srv/show/data/quizkit/sounds"_s);
    }

private:
    // Checks that a refused file leaves the cue on the kit's sound with an empty clip, and is the
    // single entry passed over. The reason only has to begin with the expected text. The help line
    // must quote the full reason the chooser gave.
    static void checkRefused(const kit::HostSound& sound, const QString& path,
                             const QString& reason, const QString& folder) {
        QVERIFY(sound.file.isEmpty());
        QVERIFY(sound.clip.empty());
        QCOMPARE(sound.passedOver.size(), 1u);
        QCOMPARE(sound.passedOver[0].path, path);
        QVERIFY2(sound.passedOver[0].reason.startsWith(reason),
                 qPrintable(sound.passedOver[0].reason));
        const QStringList help = helpOf(Cue::Right, sound, folder);
        QVERIFY2(help.contains(
                     u"Файл «%1» не используется: %2."_s.arg(path, sound.passedOver[0].reason)),
                 qPrintable(help.join(u'\n')));
    }
};

// Runs the tests with a core application and no GUI. Including the moc output is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHostSounds)
#include "tst_host_sounds.moc"
