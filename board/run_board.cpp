#include "board/run_board.h"

#include "board/board.h"
#include "common/host_window.h"
#include "common/kit_application.h"

#include <QTimer>

namespace board {

int runBoard(int argc, char* argv[], const BoardData& data) {
    kit::Application app(argc, argv);
    kit::HostWindow host(data.form);
    Board board(host, data);
    host.show();
    // The file is loaded once the window shows, so that its message stands over the window.
    if (const QString file = QApplication::arguments().value(1); !file.isEmpty())
        QTimer::singleShot(0, &host.window(), [&host, &board, file] {
            host.window().perform([&board, &file] { board.loadAnswers(file); });
        });
    return app.exec();
}

} // namespace board
