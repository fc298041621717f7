// A SoundPlayer driven from standard input, for the end-to-end tests of sound: one command a
// line, answered on standard output.
//   right | wrong | score | time   play() that cue; prints "played CUE MS", MS the time play() took
//   mute | unmute                  setMuted()
//   pause MS                       the next command MS milliseconds later
//   help                           the help lines, each as "help: LINE"
//   quit (or the end of input)     destroys the player; prints "ended MS", the time that took
// Every change of state prints "state NAME" (Connecting, Ready, NoServer, NotAnswering, Lost),
// and "loaded" once the sounds have been read.
#include "sound/sound_player.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const char* stateName(kit::ServerState state) {
    switch (state) {
    case kit::ServerState::Connecting:
        return "Connecting";
    case kit::ServerState::Ready:
        return "Ready";
    case kit::ServerState::NoServer:
        return "NoServer";
    case kit::ServerState::NotAnswering:
        return "NotAnswering";
    case kit::ServerState::Lost:
        return "Lost";
    case kit::ServerState::NoEngine:
        return "NoEngine";
    }
    return "?";
}

QString millisecondsOf(const QElapsedTimer& timer) {
    return QString::number(static_cast<double>(timer.nsecsElapsed()) / 1e6, 'f', 3);
}

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class Driver : public QObject {
public:
    Driver()
        : m_player(std::make_unique<kit::SoundPlayer>(u"Тест звука"_s, u"quizkit-finale"_s))
        , m_input(STDIN_FILENO, QSocketNotifier::Read) {
        connect(m_player.get(), &kit::SoundPlayer::statusChanged, this, &Driver::tellStatus);
        connect(&m_input, &QSocketNotifier::activated, this, &Driver::readInput);
        m_player->start();
    }

private:
    void tellStatus() {
        if (m_player->serverState() != m_state) {
            m_state = m_player->serverState();
            say(u"state "_s + QString::fromLatin1(stateName(m_state)));
        }
        if (m_player->isLoaded() && !m_loaded) {
            m_loaded = true;
            say(u"loaded"_s);
        }
    }

    void readInput() {
        char buffer[4096];
        const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (size <= 0) {
            m_input.setEnabled(false);
            m_commands.push_back(u"quit"_s);
        } else {
            m_pending += QString::fromUtf8(buffer, size);
            while (m_pending.contains(u'\n')) {
                const qsizetype end = m_pending.indexOf(u'\n');
                m_commands.push_back(m_pending.first(end).trimmed());
                m_pending.remove(0, end + 1);
            }
        }
        runCommands();
    }

    void runCommands() {
        while (!m_paused && !m_commands.empty()) {
            const QString command = m_commands.front();
            m_commands.pop_front();
            run(command);
        }
    }

    void run(const QString& command) {
        for (const kit::Cue cue : kit::allCues)
            if (command == kit::cueKey(cue))
                return play(cue);
        if (command == u"mute"_s || command == u"unmute"_s)
            return m_player->setMuted(command == u"mute"_s);
        if (command == u"help"_s) {
            for (const QString& line : m_player->helpLines())
                say(u"help: "_s + line);
            return;
        }
        if (command.startsWith(u"pause "_s))
            return pause(command.mid(6).toInt());
        if (command == u"quit"_s)
            return quit();
        if (!command.isEmpty())
            say(u"unknown command "_s + command);
    }

    void play(kit::Cue cue) {
        QElapsedTimer timer;
        timer.start();
        m_player->play(cue);
        say(u"played %1 %2"_s.arg(kit::cueKey(cue)).arg(millisecondsOf(timer)));
    }

    void pause(int milliseconds) {
        m_paused = true;
        QTimer::singleShot(milliseconds, this, [this] {
            m_paused = false;
            runCommands();
        });
    }

    void quit() {
        QElapsedTimer timer;
        timer.start();
        m_player.reset();
        say(u"ended %1"_s.arg(millisecondsOf(timer)));
        QCoreApplication::quit();
    }

    std::unique_ptr<kit::SoundPlayer> m_player;
    QSocketNotifier m_input;
    QString m_pending;
    std::deque<QString> m_commands;
    bool m_paused = false;
    kit::ServerState m_state = kit::ServerState::Connecting;
    bool m_loaded = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    Driver driver;
    return QCoreApplication::exec();
}
