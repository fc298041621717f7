// reckoner, "Калькулятор": the host's calculator.
#include "calculator/calculator.h"
#include "calculator/calculator_form.h"
#include "common/command_line.h"
#include "common/host_window.h"
#include "common/kit_application.h"

using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[]) {
    const kit::CommandLine line{
        .takesFile = false,
        .about = u"Калькулятор ведущего: сложение, удвоение и утроение очков."_s};
    if (const auto status = kit::answerInfoRequest(argc, argv, line))
        return *status;
    kit::Application app(argc, argv);
    if (kit::readArguments(QApplication::arguments(), line).refused)
        return 2;
    kit::HostWindow host(calculator::calculatorForm);
    calculator::Calculator calculator(host);
    host.show();
    return app.exec();
}
