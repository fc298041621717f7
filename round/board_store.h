#pragma once

#include "round/saved_board.h"

#include <QString>
#include <optional>

namespace rounds {

// Where the main rounds' board of one file of questions played in one folder is kept between
// runs: a file of its own in the desktop's folder for a program's state ($XDG_STATE_HOME, else
// ~/.local/state), under quizkit/round/, named by the file of questions and the folder of
// "a.txt", both made absolute. Each save puts a whole new file in place durably (the kit's
// durable replace, under a lock beside it): a crash leaves the board before the save or after
// it, never a torn file.
class BoardStore {
public:
    BoardStore(const QString& questionsFile, const QString& folder);

    // The file the board is kept in.
    const QString& path() const { return m_path; }

    // Keeps `board`; a failure (no room on the disk, no permission) is a KitError that says
    // which file and why.
    void save(const SavedBoard& board) const;

    // The board kept, where one is. A file that is no board (cut short, edited by hand, of
    // another version) is set aside under a name of its own beside it, and `setAside` names it
    // (or the file itself, where it could not be moved: the next save replaces it).
    struct Loaded {
        std::optional<SavedBoard> board;
        QString setAside;
    };
    Loaded load() const;

    // The folder every board is kept in.
    static QString folder();

private:
    QString m_path;
};

} // namespace rounds
