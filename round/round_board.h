#pragma once

#include "answers/played_file.h"
#include "answers/question_table.h"
#include "host/form_window.h"
#include "host/window_keys.h"
#include "round/board_store.h"
#include "round/button_settings.h"
#include "round/crib_lines.h"
#include "round/face_off.h"
#include "round/round_history.h"
#include "round/round_play.h"
#include "totals/score_cycle.h"
#include "totals/totals_keeper.h"

#include <optional>
#include <set>
#include <vector>

namespace kit {
class HostWindow;
class SoundPlayer;
} // namespace kit

namespace rounds {

// The main rounds' board in a host's window: a round played from the host's keys and clicks
// and shown on the form, which the hall's screen shows as each action leaves it. The host's
// box keeps the focus: Enter judges what it holds and empties it; Alt+1 to Alt+8 (and the
// buttons beside the places) turn a place over whatever was said; F6 (and "крест") adds a cross;
// Ctrl+1, Ctrl+2, Ctrl+3 set the question's multiplier; PgDn and PgUp go to the next and previous
// question, each as it was left; F9 and F10 (and the two buttons under the bank) give the bank to
// the first or the second team: one game in "a.txt", as a scoreboard records one, with the bank for
// that team and 0 for the other; Ctrl+N starts a new show (the totals 0 and 0), as on a scoreboard,
// and the board afresh; Ctrl+Z takes the actions back one by one, newest first (see
// RoundHistory), asking before a bank or a new show; F7 shows the
// question's text to the hall and hides it again. F2 readies the teams' buttons, F3 and F4 are
// the buttons (keys the host may set otherwise): the face-off (see FaceOff).
// The host alone sees the crib: the question's text and every answer with its points, those the
// hall has not seen yet dimmed. Both teams' totals show what "a.txt" holds, from the start.
// Ctrl+O opens a file of questions (the boards' answers format, in a round's shape), F5 reads it
// again. The board of a file is kept on disk after every action (see BoardStore) and comes back
// as it stood when the file is played again in the same folder, after a crash too.
class RoundBoard {
public:
    // With a `startFile`, its questions are played once the window is placed (a message about a
    // bad one then stands over the window); without one, or when it is refused, the question's
    // box says how to open a file.
    explicit RoundBoard(kit::HostWindow& host, totals::LockTiming timing = {},
                        const QString& startFile = {});

    // Plays these questions (a round's file) from the first, kept nowhere.
    void play(std::vector<answers::QuestionTable> questions);
    // Plays the questions of the host's file at `path`, its board as it was kept where one was
    // (a write to "a.txt" begun then settled), else from the first, and names the file in the
    // window's title. A bad file is a KitError: what was played stays, and nothing on the form
    // changes.
    void loadQuestions(const QString& path);
    // Reads the file again (after the host has edited it): the question on the board, the
    // multipliers and every question whose places stand as they stood stay as they are, history
    // and all; the host is told which played questions start afresh. Without a file, the window
    // beeps.
    void reloadQuestions();
    // Asks for a file in a dialog and loads it; a cancelled dialog changes nothing.
    void chooseQuestions();
    // The file played, made absolute; empty while none is.
    const QString& questionsFile() const { return m_file.path(); }

    // The host's Enter: judges the host's box (a place turned over, or a cross) and empties it.
    void judgeSaid();
    // Turns place `index` (0-based) over, whatever was said.
    void openPlace(int index);
    void addCross();
    void setMultiplier(int multiplier);
    void nextQuestion();
    void previousQuestion();
    // Shows the question's text to the hall in the question's box, or hides it again.
    void toggleQuestionText();
    // The bank to team 0 (the first) or 1; refused if it was given already this question.
    void giveBank(int team);
    // Asks whether to start a new show, and on «Да» makes the totals in "a.txt" 0 and 0 and
    // starts the board afresh: question 1, nothing open or given, the file's multipliers.
    void askForNewShow();
    // Takes the newest action back: the round as it stood before it, and "a.txt" as before a
    // bank or a new show, once the host has said so, if the file still holds what it wrote
    // (else it is refused and stays). Where the board goes to another question, it says so.
    void takeBack();

    // The face-off: the buttons readied, a team's button pressed (0 the first team), and the
    // face-off ended by the next question.
    void readyButtons();
    void pressButton(int team, kit::KeyStamp stamp);
    void endFaceOff();
    const FaceOff& faceOff() const { return m_faceOff; }
    const ButtonKeys& buttonKeys() const { return m_buttons.keys; }

    // The board's keys: bound in the window, and named by F1.
    kit::WindowKeys keys();
    // The face-off's keys, as the settings file sets them.
    kit::WindowKeys faceOffKeys();
    // What F1 tells of the board besides its keys: the file of questions it plays, the crib and
    // where the totals are kept.
    QString about() const;

    // "a.txt" is looked at a few times a second; tests look at it when they like.
    totals::TotalsFollower& follower() { return m_totals.follower(); }

    // The round as it stands; none until questions are played.
    const std::optional<RoundPlay>& round() const { return m_round; }

private:
    RoundPlay& playing();
    // Keeps `before` for Ctrl+Z, where the round is no longer what it was.
    void remember(const RoundPlay& before);
    // What an action did to the round and its history, for a write to "a.txt" that landed:
    // made now, or found landed after a crash.
    void bankGiven(int team, const totals::RecordedGame& game);
    void newShowStarted(const std::optional<totals::RecordedGame>& reset);
    void stepTakenBack(const RoundHistory::Step& step,
                       const std::optional<totals::FileStamp>& restored);
    QString takeBackQuestion(const RoundHistory::Step& step) const;
    // Puts "a.txt" back as before `game`; the stamp of the file put back.
    totals::FileStamp takeBackWrite(const totals::RecordedGame& game, bool newShow);

    // The board kept on disk for the file played (see BoardStore), with the write to "a.txt"
    // about to be made, where one is; nothing while no file is played.
    void keep(std::optional<PendingWrite> pending = std::nullopt);
    void openBoard(std::vector<answers::QuestionTable> questions);
    void restore(SavedBoard saved, std::vector<answers::QuestionTable> questions);
    void settle(const std::optional<PendingWrite>& pending);
    QString unknownWriteQuestion(const PendingWrite& pending) const;
    void tellStartedAfresh(const QList<int>& afresh);
    void tellReadAgain(const QList<int>& afresh);

    void showHowToOpen();
    void showWholeBoard();
    void show();
    void tell(const QString& words);
    QString told() const;
    void showPlace(int index);
    void showCrib();
    void backToSaid();
    void showTotals(const QString& total1, const QString& total2);
    void showFaceOff();
    QString aboutButtons() const;

    kit::FormWindow& m_window;
    kit::SoundPlayer& m_sound;
    totals::TotalsKeeper m_totals;
    std::optional<RoundPlay> m_round;
    RoundHistory m_history;
    std::set<int> m_textsShown; // the questions whose text the hall sees
    answers::PlayedFile m_file;
    std::optional<BoardStore> m_store;
    bool m_unkeptTold = false; // the host knows the board could not be kept
    ButtonSettings m_buttons;
    FaceOff m_faceOff;
    CribLines m_cribLines; // the crib's answers, each fitted to its box
};

} // namespace rounds
