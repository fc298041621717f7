// reckoner, "Калькулятор": the host's calculator.
#include "calculator/calculator.h"
#include "calculator/calculator_form.h"
#include "host/run_program.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[]) {
    const kit::CommandLine line{
        .about = u"Калькулятор ведущего: сложение, удвоение и утроение очков."_s};
    // The command line sets no takesFile, and the factory ignores the file argument; each run
    // creates one Calculator bound to the host window.
    return kit::runProgram(argc, argv, calculator::calculatorForm, line,
                           [](kit::HostWindow& host, const QString&) {
                               return std::make_unique<calculator::Calculator>(host);
                           });
}
