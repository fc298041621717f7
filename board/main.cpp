#include "board/board.h"
#include "common/form_window.h"
#include "common/kit_application.h"
#include "common/stage.h"

int main(int argc, char* argv[]) {
    kit::Application app(argc, argv);
    kit::FormWindow window(board::boardData().form);
    kit::Stage stage(window);
    board::Board board(window, board::boardData());
    window.show();
    return app.exec();
}
