#include "board/run_board.h"

#include "board/board.h"
#include "common/command_line.h"
#include "common/host_window.h"
#include "common/kit_application.h"
#include "common/utf8.h"

using namespace Qt::Literals::StringLiterals;

namespace board {

int runBoard(int argc, char* argv[], const BoardData& data) {
    const kit::CommandLine line{
        .takesFile = true,
        .about = u"Табло финальной игры «%1». ФАЙЛ — таблицы ответов ведущего (CSV: "
                 u"вопрос;ответ;очки), которые табло играет вместо своих."_s.arg(
                     kit::fromUtf8(data.form.caption))};
    if (const auto status = kit::answerInfoRequest(argc, argv, line))
        return *status;
    kit::Application app(argc, argv);
    const kit::StartArguments arguments = kit::readArguments(QApplication::arguments(), line);
    if (arguments.refused)
        return 2;
    kit::HostWindow host(data.form);
    Board board(host, data);
    host.show();
    // The file is loaded once the window is placed, so that its message stands over it.
    if (const QString file = arguments.file; !file.isEmpty())
        host.whenPlaced([&board, file] { board.loadAnswers(file); });
    return app.exec();
}

} // namespace board
