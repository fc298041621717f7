// The sound player without a sound server, and against a server that takes the connection but
// never answers: the program goes on as without sound, play() hands each cue over at once, the
// player ends without waiting, and the help says why there is no sound.
#include "sound/sound_player.h"
#include "test_sounds.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using kit::Cue;
using kit::ServerState;

Q_DECLARE_METATYPE(kit::Cue)

namespace {

// A Unix socket that takes connections into its queue and never answers one, as a hung sound
// server does.
class SilentServer {
public:
    explicit SilentServer(const QString& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::copy(native.begin(), native.end(), address.sun_path);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_listening = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      ::listen(m_fd, 16) == 0;
    }
    ~SilentServer() { ::close(m_fd); }
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

// Runs `job` and aborts the test program if it has not returned within `seconds`: a player that
// waited for its server would hang here, not pass slowly.
template <typename Job> void mustNotHang(int seconds, const char* what, Job job) {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, std::chrono::seconds(seconds), [&] { return done; }))
            qFatal("%s did not return within %d s", what, seconds);
    });
    job();
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
}

} // namespace

class TestSoundPlayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        // The host's sounds folder of this test, and a server address where nothing listens.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath(u"data"_s)));
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(m_home->filePath(u"nothing"_s)));
    }

    void withoutServerTheCuesStillGoOut() {
        kit::SoundPlayer player(u"Большая игра"_s, u"quizkit-finale"_s);
        QSignalSpy played(&player, &kit::SoundPlayer::played);
        player.start();
        QTRY_COMPARE_WITH_TIMEOUT(player.serverState(), ServerState::NoServer, 20000);
        QVERIFY(player.isLoaded());
        player.play(Cue::Right);
        player.play(Cue::Time);
        QCOMPARE(played.size(), 2);
        QCOMPARE(played[0][0].value<Cue>(), Cue::Right);
        QCOMPARE(played[1][0].value<Cue>(), Cue::Time);
        const QStringList help = player.helpLines();
        QVERIFY2(help.first().startsWith(u"Звук: выключен — звуковой сервер не найден."_s),
                 qPrintable(help.join(u'\n')));
        QVERIFY(help.contains(u"«время»: свой звук программы."_s));
    }

    void playBeforeStartIsNoFault() {
        kit::SoundPlayer player(u"Тройная игра"_s, u"quizkit-triple"_s);
        QSignalSpy played(&player, &kit::SoundPlayer::played);
        player.play(Cue::Score);
        QCOMPARE(played.size(), 1);
        QCOMPARE(player.serverState(), ServerState::Connecting);
    }

    void mutedSaysSoAndPlaysNothing() {
        kit::SoundPlayer player(u"Большая игра"_s, u"quizkit-finale"_s);
        QSignalSpy played(&player, &kit::SoundPlayer::played);
        QSignalSpy changed(&player, &kit::SoundPlayer::statusChanged);
        player.start();
        player.setMuted(true);
        QVERIFY(player.isMuted());
        QVERIFY(changed.size() >= 1);
        player.play(Cue::Wrong);
        QCOMPARE(played.size(), 0);
        QCOMPARE(player.helpLines().first(),
                 u"Звук: выключен клавишами Ctrl+M; они же включают его снова."_s);
        player.setMuted(false);
        player.play(Cue::Wrong);
        QCOMPARE(played.size(), 1);
        QVERIFY(!player.helpLines().first().contains(u"Ctrl+M"_s));
    }

    // The help names the host's file that plays and the one passed over, with its reason.
    void helpNamesTheHostsFiles() {
        const QString folder = m_home->filePath(u"data/quizkit/sounds"_s);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(sound_test::writeTone(folder + u"/верно.ogg"_s, 44100, {660.0}, 0.5));
        QVERIFY(QDir().mkpath(folder + u"/время.wav"_s));
        kit::SoundPlayer player(u"Большая игра"_s, u"quizkit-finale"_s);
        QSignalSpy changed(&player, &kit::SoundPlayer::statusChanged);
        player.start();
        QTRY_VERIFY_WITH_TIMEOUT(player.isLoaded(), 20000);
        const QStringList help = player.helpLines();
        QVERIFY2(help.contains(u"«верно»: звучит файл «%1/верно.ogg»."_s.arg(folder)),
                 qPrintable(help.join(u'\n')));
        QVERIFY(help.contains(u"«время»: свой звук программы."_s));
        QVERIFY(help.contains(
            u"Файл «%1/время.wav» не используется: это папка, а не файл."_s.arg(folder)));
        QVERIFY(help.last().contains(folder));
        QVERIFY(!changed.isEmpty());
    }

    // A server that takes the connection and never answers: the player says so after a few
    // seconds, and ends without waiting for it, also while it is still trying.
    void serverThatNeverAnswers() {
        const QString socket = m_home->filePath(u"silent"_s);
        const SilentServer server(socket);
        QVERIFY(server.listening());
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
        auto player = std::make_unique<kit::SoundPlayer>(u"Большая игра"_s, u"quizkit-finale"_s);
        mustNotHang(10, "start()", [&] { player->start(); });
        QTRY_COMPARE_WITH_TIMEOUT(player->serverState(), ServerState::NotAnswering, 20000);
        QVERIFY(player->helpLines().first().startsWith(
            u"Звук: выключен — звуковой сервер не отвечает."_s));
        mustNotHang(10, "play()", [&] { player->play(Cue::Right); });
        mustNotHang(10, "The player's destruction", [&] { player.reset(); });
        // Again, destroyed at once while its first attempt still waits for an answer.
        player = std::make_unique<kit::SoundPlayer>(u"Большая игра"_s, u"quizkit-finale"_s);
        player->start();
        mustNotHang(10, "The destruction of a player still connecting", [&] { player.reset(); });
    }

private:
    std::unique_ptr<QTemporaryDir> m_home; // each test's own
};

QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "tst_sound_player.moc"
