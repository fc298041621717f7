/*
 * Starts the main rounds' board: describes a command line taking one file, with help text naming
 * the totals file, and gives kit::runProgram a factory building the RoundBoard on the host window
 * with default lock timing.
 */
#include "round/run_round.h"

#include "host/run_program.h"
#include "round/round_board.h"
#include "round/round_form.h"
#include "totals/score_file.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace rounds {

int runRound(int argc, char* argv[]) {
    const kit::CommandLine line{
        .takesFile = true,
        .about = u"Табло основных раундов: ответы открываются один за другим, банк вопроса "
                 u"прибавляется к итогу команды в файле %1 текущей папки. ФАЙЛ — вопросы "
                 u"раунда (CSV: вопрос;ответ;очки;текст вопроса)."_s.arg(totals::scoreFileName),
        .fileOf = u"вопросов"_s};
    return kit::runProgram(
        argc, argv, roundForm, line, [](kit::HostWindow& host, const QString& file) {
            return std::make_unique<RoundBoard>(host, totals::LockTiming{}, file);
        });
}

} // namespace rounds
