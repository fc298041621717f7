/*
 * Starts a board program through kit::runProgram, with help text naming the form's caption, and
 * creates the Board, queueing any named answers file to load once the window is placed.
 */
#include "board/run_board.h"

#include "board/board.h"
#include "host/run_program.h"
#include "messages/utf8.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace board {

int runBoard(int argc, char* argv[], const BoardData& data) {
    const kit::CommandLine line{
        .takesFile = true,
        .about = u"Табло финальной игры «%1». ФАЙЛ — таблицы ответов ведущего (CSV: "
                 u"вопрос;ответ;очки), которые табло играет вместо своих."_s.arg(
                     kit::fromUtf8(data.form.caption))};
    return kit::runProgram(
        argc, argv, data.form, line, [&data](kit::HostWindow& host, const QString& file) {
            // The queued load holds a reference to this board, so it relies on the returned
            // pointer keeping the board alive.
            auto board = std::make_unique<Board>(host, data);
            // Read once the window is placed: its message stands over it.
            if (!file.isEmpty())
                host.whenPlaced([&played = *board, file] { played.loadAnswers(file); });
            return board;
        });
}

} // namespace board
