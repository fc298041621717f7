#include "host/host_window.h"

#include "host/help_text.h"
#include "messages/message_words.h"
#include "settings/show_settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QTimer>
#include <QWindow>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

// Runs an action once, at the first expose of a window, and goes.
class AtFirstExpose : public QObject {
public:
    AtFirstExpose(QWindow& window, std::function<void()> action)
        : QObject(&window)
        , m_action(std::move(action)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_action && event->type() == QEvent::Expose &&
            static_cast<QWindow*>(watched)->isExposed()) {
            // After the expose is handled: the window is drawn before anything stands over it.
            QTimer::singleShot(0, parent(), std::exchange(m_action, {}));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// After the window's first frame: nobody clicks a row sooner.
constexpr std::chrono::milliseconds soundStartDelay(200);
// After the sound has started: the hall's screen is a program's start, which would compete with
// it for a processor.
constexpr std::chrono::milliseconds hallStartDelay(400);

} // namespace

HostWindow::HostWindow(const Form& form)
    : m_window(form)
    , m_stage(m_window)
    , m_audience(m_window) {
    const WindowKey help{.keys = u"F1"_s,
                         .does = u"эта справка"_s,
                         .actions = {{.press = QKeySequence(QKeySequence::HelpContents),
                                      .run = [this] { m_window.inform(helpText()); }}},
                         .reveal = Reveal::No};
    for (const WindowKeys& keys :
         {FormWindow::ownKeys(), m_stage.keys(), m_audience.keys(), WindowKeys{help}})
        addSharedKeys(keys);
}

void HostWindow::addKeys(const WindowKeys& keys) {
    m_window.bind(keys);
    m_programKeys.insert(m_programKeys.end(), keys.begin(), keys.end());
}

void HostWindow::addSharedKeys(const WindowKeys& keys) {
    m_window.bind(keys);
    m_sharedKeys.insert(m_sharedKeys.end(), keys.begin(), keys.end());
}

WindowKeys HostWindow::keys() const {
    WindowKeys all = m_programKeys;
    all.insert(all.end(), m_sharedKeys.begin(), m_sharedKeys.end());
    return all;
}

void HostWindow::whenPlaced(FormWindow::Handler then) {
    // Looked at once the event loop runs: the window is shown by then, and may be placed.
    QTimer::singleShot(0, &m_window, [this, then = std::move(then)] {
        auto action = [this, then] { m_window.perform(then); };
        QWindow* native = m_window.windowHandle();
        if (!native || native->isExposed())
            action();
        else
            new AtFirstExpose(*native, action);
    });
}

QString HostWindow::helpText() const {
    QStringList parts;
    if (m_about)
        parts << m_about();
    parts << showLines().join(u'\n');
    if (m_sound)
        parts << m_sound->helpLines().join(u'\n');
    parts.removeAll(QString());
    return kit::helpText(m_programKeys, m_sharedKeys, parts.join(u"\n\n"_s));
}

// The names the hall sees, where the host named them or tried to, the lines of the settings file
// that no program reads, and the hall's screen where it is this window's own. The settings file is
// read here, at F1, not at the window's start.
QStringList HostWindow::showLines() const {
    const ShowSettings show = readShowSettings();
    const ShowNames& names = show.names;
    QStringList lines;
    if (names != ShowNames() || !show.notes.isEmpty())
        lines << u"Для зрителей: игра %1, команды %2 и %3 (раздел [show] файла %4)."_s.arg(
            quotedText(names.show), quotedText(names.team1), quotedText(names.team2),
            quotedPath(show.file));
    return lines + show.notes + settingsFileNotes(show.file) + m_audience.helpLines();
}

void HostWindow::prepareHall() {
    whenPlaced([this] {
        QTimer::singleShot(hallStartDelay, &m_window, [this] { m_audience.prepare(); });
    });
}

SoundPlayer& HostWindow::useSound() {
    if (m_sound)
        return *m_sound;
    const QString program = QCoreApplication::applicationName();
    m_sound = std::make_unique<SoundPlayer>(program, u"quizkit-"_s + program);
    addSharedKeys({{.keys = u"Ctrl+M"_s,
                    .does = u"звук этого окна: выключить и включить снова"_s,
                    .actions = {{.press = QKeySequence(Qt::CTRL | Qt::Key_M),
                                 .run = [this] { m_sound->setMuted(!m_sound->isMuted()); }}},
                    .reveal = Reveal::No}});
    m_muteMark = std::make_unique<MuteMark>(m_window);
    QObject::connect(m_sound.get(), &SoundPlayer::statusChanged, &m_window,
                     [this] { m_muteMark->setShown(m_sound->isMuted()); });
    QObject::connect(&m_stage, &Stage::laidOut, &m_window, [this] { m_muteMark->follow(); });
    // A moment after the first frame is out, so that reading the sounds and reaching the
    // server never compete with it for the processor or the X server.
    whenPlaced([this] { QTimer::singleShot(soundStartDelay, m_sound.get(), &SoundPlayer::start); });
    return *m_sound;
}

} // namespace kit
