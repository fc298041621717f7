#include "board.h"
#include "form_window.h"
#include "kit_application.h"
#include "stage.h"

int main(int argc, char* argv[]) {
    kit::Application app(argc, argv);
    kit::FormWindow window(board::boardData().form);
    kit::Stage stage(window);
    board::Board board(window, board::boardData());
    window.show();
    return app.exec();
}
