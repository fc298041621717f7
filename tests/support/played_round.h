#pragma once

// The main rounds' board in a host's window, as the tests of the round play it: shown and active,
// its messages, notes and questions to the host caught, keys pressed where the focus is.

#include "answers/answers_file.h"
#include "forms/hall_view.h"
#include "host/host_window.h"
#include "kit_test.h"
#include "round/round_board.h"
#include "round/round_form.h"

#include <QLineEdit>
#include <QSaveFile>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace round_test {

inline const QByteArray roundFile = "1;Гуньку;35\n"
                                    "1;Пончика / пончик;25\n"
                                    "1;труба;5\n"
                                    "2;голубая шляпа;33\n";

// Saves `content` at `path` as an editor saves a file: a new file in the old one's place.
// Whether it was saved.
inline bool saveAs(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.commit();
}

// The round's window, shown and active, playing the two questions above, or the host's file of
// questions at `questionsFile` (kept between runs, as a host's file is).
struct Played {
    explicit Played(const QString& questionsFile = {}) {
        host->window().setErrorReporter([this](const QString& message) { reports << message; });
        host->window().setInformer([this](const QString& text) { told << text; });
        host->window().setAnswerer([this](const QString& question) {
            asked << question;
            return answers.isEmpty() ? answer : answers.takeFirst();
        });
        host->audience().setHallProgram({}); // the window's own hall screen
        if (questionsFile.isEmpty())
            round.play(
                answers::parseAnswersFile(roundFile, u"«раунд.csv»"_s, answers::roundAnswers));
        else
            round.loadQuestions(questionsFile);
        host->window().show();
        host->window().activateWindow();
    }
    QLineEdit* box(const char* name) const {
        return kit_test::child<QLineEdit>(host->window(), name);
    }
    QString shown(const char* name) const { return box(name)->text(); }
    // What the hall may see of a box.
    QString revealed(const char* name) const {
        for (const kit::ControlState& control : host->window().revealed())
            if (control.name == QString::fromUtf8(name))
                return control.text;
        return u"<none>"_s;
    }
    void say(const QString& text) const {
        kit_test::typeText(box("Said"), text);
        QTest::keyClick(box("Said"), Qt::Key_Return);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // The colour of a box's text, for the crib's dimmed lines.
    QColor colour(const char* name) const { return box(name)->palette().color(QPalette::Text); }

    std::unique_ptr<kit::HostWindow> host = std::make_unique<kit::HostWindow>(rounds::roundForm);
    rounds::RoundBoard round{*host};
    // What the host's box tells the host alone while it is empty.
    QString notice() const { return box("Said")->placeholderText(); }

    QStringList reports;
    QStringList told;
    QStringList asked;
    QList<bool> answers; // the host's answers to the next questions, in turn
    bool answer = true;  // and to every question after them
};

// One action a string: "say:TEXT" (typed and Enter), "type:TEXT" (typed, no Enter), or a key.
inline void act(const Played& played, const QString& action) {
    if (action.startsWith(u"say:"_s))
        played.say(action.mid(4));
    else if (action.startsWith(u"type:"_s))
        kit_test::typeText(played.box("Said"), action.mid(5));
    else
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(action));
}

} // namespace round_test
