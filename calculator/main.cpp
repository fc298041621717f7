#include "calculator.h"
#include "calculator_form.h"
#include "form_window.h"
#include "kit_application.h"
#include "stage.h"

int main(int argc, char* argv[]) {
    kit::Application app(argc, argv);
    kit::FormWindow window(calculator::calculatorForm);
    kit::Stage stage(window);
    calculator::Calculator calculator(window);
    window.show();
    return app.exec();
}
