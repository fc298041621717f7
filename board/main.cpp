#include "board/board.h"
#include "common/audience_screen.h"
#include "common/form_window.h"
#include "common/kit_application.h"
#include "common/stage.h"

#include <QTimer>

int main(int argc, char* argv[]) {
    kit::Application app(argc, argv);
    kit::FormWindow window(board::boardData().form);
    kit::Stage stage(window);
    kit::AudienceScreen audience(window);
    board::Board board(window, board::boardData());
    window.show();
    // An answers file named at start is loaded once the window shows: a bad one leaves the
    // build's own tables and its message over the window.
    if (const QString file = QApplication::arguments().value(1); !file.isEmpty())
        QTimer::singleShot(0, &window, [&window, &board, file] {
            window.perform([&board, &file] { board.loadAnswers(file); });
        });
    return app.exec();
}
