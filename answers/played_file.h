#pragma once

#include "answers/answers_file.h"
#include "answers/question_table.h"

#include <QString>
#include <optional>
#include <vector>

namespace kit {
class FormView;
}

namespace answers {

// The host's file that a window plays, in the window's shape (the final game's tables, a
// round's questions): read from a path, chosen in the Russian file dialog, and read again after
// the host edited it. While a file is played, the window's title names it after the caption.
class PlayedFile {
public:
    // How the file dialog speaks of the window's files: its title, and the name of the tables in
    // its list of file types.
    struct DialogWords {
        QString title;
        QString tables;
    };

    PlayedFile(kit::FormView& window, const AnswersShape& shape, DialogWords words);

    // The file played, made absolute; empty while none is.
    const QString& path() const { return m_path; }

    // What F1 says, while no file is played, of the last one refused (named at start, or
    // chosen), which the host may mend and read with F5: why it was refused, and that F5 reads
    // it once it is mended; empty where there is none.
    QString refusedNote() const;

    // Reads the file at `path`; once it is read, it is the file played. A bad file is a
    // KitError: the file played stays as it was, and so does the title; where none is played,
    // the bad file is the one to read again.
    std::vector<QuestionTable> read(const QString& path);

    // Reads the file played again, or where none is, the one refused; none where there is
    // neither (the window beeps).
    std::optional<std::vector<QuestionTable>> readAgain();

    // Asks for a file in the dialog, opening in the folder of the file played (or refused, or
    // else the working folder), and reads it; none where the host cancelled.
    std::optional<std::vector<QuestionTable>> choose();

private:
    kit::FormView& m_window;
    AnswersShape m_shape;
    DialogWords m_words;
    QString m_path;
    QString m_refused; // made absolute, while none is played
    QString m_refusal; // the message it was refused with
};

} // namespace answers
