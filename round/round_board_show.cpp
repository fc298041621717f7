// What the main rounds' board shows: the board as the round stands (for the hall too), the
// host's crib, the totals, and the help.
#include "forms/colours.h"
#include "round/crib_lines.h"
#include "round/round_board.h"
#include "round/round_controls.h"
#include "totals/score_file.h"

#include <QDir>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

// The crib's answers: dark blue once the hall has seen them, dimmed until then.
constexpr kit::BgrColour shownToHall = darkBlue;
// Colour of crib lines whose place is still closed; showCrib chooses between this and shownToHall
// by place.open alone, not by whether the question's text has been revealed.
constexpr kit::BgrColour notShownYet = 0x00A0A0A0;

} // namespace

// Sets only the question box; the places, crib and totals keep whatever they held.
void RoundBoard::showHowToOpen() {
    m_window.setText(control::Question, u"Откройте файл вопросов: Ctrl+O"_s);
}

// Redraws every hall control from playing() and then the crib; giveBank, takeBack and
// newShowStarted call it after changing the round.
void RoundBoard::show() {
    const RoundPlay& round = playing();
    // Because this clears the host's line, a tell meant to stay must come after show, as
    // takeBack's «назад к вопросу» and restore's message do.
    tell(QString()); // what was told is of the action before
    const QString number = u"Вопрос %1 из %2"_s.arg(round.question()).arg(round.questionCount());
    // m_textsShown holds the numbers of questions whose text has been revealed; for any other the
    // box reads, say, «Вопрос 3 из 10».
    const bool textShown = m_textsShown.contains(round.question());
    m_window.setText(control::Question, textShown ? round.text() : number);
    for (int index = 0; index < placeCount; ++index)
        showPlace(index);
    // Three crosses give «X X X»; none gives an empty box.
    m_window.setText(control::Crosses, QStringList(round.crosses(), u"X"_s).join(u' '));
    m_window.setText(control::Bank, QString::number(round.bank()));
    m_window.setText(control::Multiplier, u"×%1"_s.arg(round.multiplier()));
    showCrib();
}

// A hidden place shows its number; an open one its answer and points. A place the question has
// no answer for stays empty.
void RoundBoard::showPlace(int index) {
    const control::PlaceControls& controls = control::places[std::size_t(index)];
    const std::vector<Place>& places = playing().places();
    // A question with five answers has places.size() 5, so indexes 5, 6 and 7 do not exist and
    // their boxes are cleared rather than numbered.
    const bool exists = index < int(places.size());
    const bool open = exists && places[std::size_t(index)].open;
    const QString number = QString::number(index + 1);
    m_window.setText(controls.answer,
                     open ? places[std::size_t(index)].answer : (exists ? number : QString()));
    m_window.setText(controls.points,
                     open ? QString::number(places[std::size_t(index)].points) : QString());
    // The accessible name carries the answer only when the place is open, so a screen reader never
    // speaks a closed answer.
    auto* answer = m_window.control<QLineEdit>(controls.answer);
    answer->setAccessibleName(
        open ? u"Ответ %1: %2, %3"_s.arg(number, places[std::size_t(index)].answer,
                                         QString::number(places[std::size_t(index)].points))
             : u"Ответ %1: закрыт"_s.arg(number));
}

// The host's own: the question's text and every answer with its points, whether the hall has
// seen it or not.
void RoundBoard::showCrib() {
    const RoundPlay& round = playing();
    const bool textShown = m_textsShown.contains(round.question());
    // With text that has been revealed, question 4 reads «Вопрос 4 (зал видит): …»; with no text
    // the line says the file has none.
    m_window.setText(control::Crib,
                     round.text().isEmpty()
                         ? u"Вопрос %1: текста в файле нет"_s.arg(round.question())
                         : u"Вопрос %1%2: %3"_s.arg(QString::number(round.question()),
                                                    textShown ? u" (зал видит)"_s : QString(),
                                                    round.text()));
    const std::vector<Place>& places = round.places();
    for (int index = 0; index < placeCount; ++index) {
        const kit::ControlName crib = control::places[std::size_t(index)].crib;
        auto* box = m_window.control<QLineEdit>(crib);
        const bool exists = index < int(places.size());
        // A missing place still gets a Place so the colour call below has one to read; the
        // CribLine is built either way but handed over as nullopt when the place does not exist.
        const Place place = exists ? places[std::size_t(index)] : Place{};
        const CribLine line{.number = index + 1, .answer = place.answer, .points = place.points};
        m_cribLines.show(*box, exists ? std::optional(line) : std::nullopt);
        m_window.setTextColour(crib, place.open ? shownToHall : notShownYet);
        // A screen reader reads the line whole, however short its box makes it.
        const QString state = place.open ? u", открыт"_s : u", закрыт"_s;
        box->setAccessibleName(exists ? u"Подсказка %1%2"_s.arg(line.whole(), state)
                                      : u"Подсказка %1: ответа нет"_s.arg(index + 1));
    }
}

// Takes both totals as ready text: giveBank converts the first from a value, and takeBackWrite
// passes the strings the file held before.
void RoundBoard::showTotals(const QString& total1, const QString& total2) {
    m_window.setText(control::Total1, total1);
    m_window.setText(control::Total2, total2);
}

// Joins the sections with newlines; the refused note and the keeping note are added only when not
// empty, so no blank lines appear.
QString RoundBoard::about() const {
    const QString questions =
        m_file.path().isEmpty()
            ? u"Вопросов пока нет: откройте файл вопросов раунда (Ctrl+O). В нём по строке на "
              u"ответ: номер вопроса, ответ и очки, а в первой строке вопроса можно дописать "
              u"четвёртым столбцом его текст, например 1;кошка;40;Кого держат дома?"_s
            : u"Вопросы из файла: %1"_s.arg(QDir::toNativeSeparators(m_file.path()));
    const QString multiplier =
        u"Множитель банка у каждого вопроса свой: Ctrl+1…Ctrl+3 ставят его вопросу на табло и "
        u"ещё не сыгранным. Его можно записать и в файле, пятым столбцом в любой строке вопроса "
        u"(×2, x2, х2 или 2), например 3;кино;28;Куда ходят?;×2 или 3;кино;28;;2."_s;
    const QString crib = u"Внизу окна — подсказка для ведущего, зал её не видит: текст вопроса и "
                         u"все его ответы с очками; ещё не открытые залу — бледные."_s;
    const QString totalsFile =
        u"Итоги команд хранятся в файле %1, общем с табло счёта, запущенными из той же папки."_s
            .arg(QDir::toNativeSeparators(m_totals.path()));
    // play resets m_store for questions of no file and openBoard sets it, so this paragraph
    // appears only for a board opened from a file.
    const QString kept =
        m_store ? u"Табло этого файла сохраняется после каждого действия (%1): если программа "
                  u"закроется, оно вернётся таким же, когда этот файл откроют снова в этой "
                  u"папке."_s.arg(QDir::toNativeSeparators(m_store->path()))
                : QString();
    const QString refused = m_file.refusedNote();
    return questions + (refused.isEmpty() ? QString() : u'\n' + refused) + u'\n' + multiplier +
           u'\n' + crib + u'\n' + totalsFile + u'\n' + (kept.isEmpty() ? QString() : kept + u'\n') +
           aboutButtons();
}

} // namespace rounds
