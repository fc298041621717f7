#include "hall/hall.h"

#include "forms/form_layout.h"
#include "forms/hall_view.h"
#include "hall/hall_forms.h"
#include "messages/utf8.h"

#include <QDir>
#include <cstdio>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace hall {

Hall::Hall(const kit::ShowNames& names)
    : m_names(names)
    , m_totals(totals::LockTiming{}) {
    m_screen.titleCard().setNames(names);
    m_upWait.setSingleShot(true);
    m_upWait.setInterval(upWait);
    connect(&m_upWait, &QTimer::timeout, this, [this] {
        if (Program* program = find(m_askedUp))
            putUp(*program);
    });
    connect(&m_server, &kit::LocalListener::connected, this, &Hall::connectProgram);
    connect(&m_totals, &totals::TotalsFollower::totalsRead, this,
            [this](const QString& total1, const QString& total2) {
                m_screen.titleCard().setTotals(total1, total2);
            });
}

Hall::~Hall() {
    m_screen.showTitleCard(); // the boards go before the window they are in
    m_programs.clear();
}

bool Hall::listen(const QString& path) {
    // One hall a desktop: the lock is held for the hall's life, and a hall that died leaves
    // a lock that the next one takes over.
    m_lock = std::make_unique<QLockFile>(path + u".lock"_s);
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock()) {
        std::fprintf(stderr, "quizkit-hall: another hall already runs for %s\n", qPrintable(path));
        return false;
    }
    QString why;
    if (!m_server.listen(path, &why)) {
        std::fprintf(stderr, "quizkit-hall: cannot listen at %s: %s\n", qPrintable(path),
                     qPrintable(why));
        return false;
    }
    return true;
}

void Hall::connectProgram(int socket) {
    auto connection = std::make_unique<kit::HallConnection>(socket);
    kit::HallConnection* key = connection.get();
    connect(key, &kit::HallConnection::received, this,
            [this, key](const kit::HallMessage& message) { receive(key, message); });
    connect(
        key, &kit::HallConnection::disconnected, this, [this, key] { programGone(key); },
        Qt::QueuedConnection);
    if (m_screenUp)
        key->send(kit::HallUp{});
    m_programs[key].connection = std::move(connection);
    m_hadPrograms = true;
}

QString Hall::onAir() const {
    const auto found = m_programs.find(m_onAir);
    return found == m_programs.end() || !found->second.board ? QString()
                                                             : found->second.board->program;
}

Hall::Program* Hall::find(kit::HallConnection* connection) {
    const auto found = m_programs.find(connection);
    return found == m_programs.end() ? nullptr : &found->second;
}

void Hall::receive(kit::HallConnection* from, const kit::HallMessage& message) {
    Program* program = find(from);
    if (!program)
        return;
    if (const auto* board = std::get_if<kit::HallBoard>(&message))
        receiveBoard(*program, *board);
    else if (const auto* air = std::get_if<kit::HallAir>(&message))
        receiveAir(*program, *air);
    else if (std::holds_alternative<kit::HallUp>(message))
        askedUp(*program);
    else if (std::holds_alternative<kit::HallClose>(message))
        closeForTheEvening();
    // HallClosing is the hall's own word to its programs: from a program it means nothing.
}

void Hall::receiveAir(Program& program, const kit::HallAir& air) {
    kit::HallConnection* from = program.connection.get();
    // F12 in the program on air takes it off, but where its monitor went away and the hall's
    // screen hides, it shows it again, beside the host's window.
    if (air.on || (m_onAir == from && !m_screen.isVisible()))
        putOnAir(program);
    else if (m_onAir == from)
        takeOffAir();
    else
        tellAir(program, false);
}

void Hall::receiveBoard(Program& program, const kit::HallBoard& board) {
    const bool known = hallForm(board.program).form != nullptr;
    if (!known) {
        std::fprintf(stderr, "quizkit-hall: dropped a board: no program \"%s\" in the kit\n",
                     qPrintable(board.program));
        return;
    }
    if (program.board && program.board->program != board.program)
        program.view.reset(); // another form from the same end: drawn anew
    program.board = board;
    if (!program.view)
        return;
    // Boxes turn over on the board on air; one off air shows its new state still, unseen.
    if (m_onAir == program.connection.get())
        program.view->showTurning(board.state, board.glows);
    else
        program.view->showStill(board.state, board.glows);
    showOverlays(*program.view, board);
}

// The overlays of the board that its form has (the final game's clock).
void Hall::showOverlays(kit::HallView& view, const kit::HallBoard& board) {
    for (const auto& [name, overlay] : board.overlays)
        if (view.overlays().contains(name))
            view.showOverlay(name.toStdString(), overlay);
}

void Hall::putOnAir(Program& program) {
    if (!program.board) {
        tellAir(program, false); // nothing to show yet
        return;
    }
    const kit::HallBoard& board = *program.board;
    const HallForm form = hallForm(board.program);
    if (!program.view) {
        program.view = std::make_unique<kit::HallView>(*form.form, form.overlays);
        program.view->renameCaptions(kit::teamCaptions(m_names));
        program.view->showStill(board.state, board.glows);
        showOverlays(*program.view, board);
    }
    if (m_onAir && m_onAir != program.connection.get())
        if (Program* before = find(m_onAir))
            tellAir(*before, false);
    m_onAir = program.connection.get();
    m_screen.showContent(program.view.get(), kit::fromUtf8(form.form->caption));
    placeScreen(board);
    followTotals(board.folder);
    tellAir(program, true);
}

void Hall::askedUp(Program& program) {
    if (m_screenUp || m_upWait.isActive() || !program.board)
        return; // up already, or soon; or no board yet that tells where
    m_askedUp = program.connection.get();
    m_upWait.start();
}

// The screen up again, as a program asked of a hall started in place of one that died: the title
// card, where the program's host's window tells, until a board goes on air.
void Hall::putUp(Program& program) {
    if (m_screenUp || !program.board)
        return;
    m_screen.showTitleCard();
    placeScreen(*program.board);
    followTotals(program.board->folder);
}

// Full screen on a monitor other than the host's, or beside the host's window where there is
// none; the first time, every program hears that the screen is up.
void Hall::placeScreen(const kit::HallBoard& board) {
    if (!m_screen.goOnAnotherMonitor(board.hostScreen, board.hostFrame, board.hostInside))
        m_screen.goBesideHost(kit::formSize(kit::hallPart(*hallForm(board.program).form), 1.0));
    if (std::exchange(m_screenUp, true))
        return;
    for (const auto& [connection, program] : m_programs)
        connection->send(kit::HallUp{});
}

void Hall::takeOffAir() {
    if (Program* program = find(m_onAir))
        tellAir(*program, false);
    m_onAir = nullptr;
    m_screen.showTitleCard();
}

// Shift+F12 in a program: every program hears that the hall closes on purpose, and none starts
// it again; nobody reaches it any more while it ends.
void Hall::closeForTheEvening() {
    for (const auto& [connection, program] : m_programs)
        connection->send(kit::HallClosing{});
    m_server.close();
    Q_EMIT finished();
}

void Hall::programGone(kit::HallConnection* connection) {
    Program* program = find(connection);
    if (!program)
        return;
    if (m_onAir == connection) {
        m_onAir = nullptr;
        m_screen.showTitleCard();
    }
    m_programs.erase(connection);
    if (m_programs.empty())
        Q_EMIT finished(); // the last program of the kit is gone
}

void Hall::tellAir(Program& program, bool on) {
    program.connection->send(kit::HallAir{.on = on});
}

void Hall::followTotals(const QString& folder) {
    if (folder == m_followed)
        return;
    m_followed = folder;
    m_screen.titleCard().setTotals({}, {});
    m_totals.follow(QDir(folder).filePath(u"a.txt"_s), std::nullopt);
    m_totals.look();
}

} // namespace hall
