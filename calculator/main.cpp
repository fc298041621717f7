/*
 * Runs the calculator in a FormWindow with a stage and an audience screen, all living on main's
 * stack until the Qt event loop returns.
 */
#include "calculator/calculator.h"
#include "calculator/calculator_form.h"
#include "common/audience_screen.h"
#include "common/form_window.h"
#include "common/kit_application.h"
#include "common/stage.h"

int main(int argc, char* argv[]) {
    kit::Application app(argc, argv);
    kit::FormWindow window(calculator::calculatorForm);
    kit::Stage stage(window);
    kit::AudienceScreen audience(window);
    calculator::Calculator calculator(window);
    window.show();
    return app.exec();
}
