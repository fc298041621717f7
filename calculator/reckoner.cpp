// reckoner, "Калькулятор": the host's calculator.
#include "calculator/calculator.h"
#include "calculator/calculator_form.h"
#include "common/host_window.h"
#include "common/kit_application.h"

int main(int argc, char* argv[]) {
    kit::Application app(argc, argv);
    kit::HostWindow host(calculator::calculatorForm);
    calculator::Calculator calculator(host);
    host.show();
    return app.exec();
}
