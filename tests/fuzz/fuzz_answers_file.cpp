// The reader of a host's answers file on any bytes, read as the boards read it and as a main
// round does: the tables that shape allows (one or five; one to fifty), in which every spelling
// of every answer, typed as it stands, scores that answer's points; or a refusal with a message.
#include "answers/answers_file.h"
#include "fuzz_input.h"
#include "messages/kit_error.h"

namespace {

bool isPlainPoints(const QString& points) {
    bool ok = false;
    const int value = points.toInt(&ok);
    return ok && value >= 0 && value <= 999 && QString::number(value) == points;
}

bool isWholeSpelling(const QString& spelling) {
    return !spelling.isEmpty() && spelling == spelling.trimmed() && !spelling.contains(u'/') &&
           !spelling.contains(u'\n');
}

void checkTable(const answers::QuestionTable& table, const answers::AnswersShape& shape) {
    if (table.matching != answers::Matching::Forgiving || table.answers.empty() ||
        table.answers.size() > std::size_t(shape.mostAnswers))
        fuzz::broken("a table that is not forgiving, or with no answers or too many");
    for (const answers::AcceptedAnswer& answer : table.answers) {
        if (answer.spellings.isEmpty() || !isPlainPoints(answer.points))
            fuzz::broken("an answer without spellings or with points not from 0 to 999");
        for (const QString& spelling : answer.spellings) {
            if (!isWholeSpelling(spelling))
                fuzz::broken("an empty, untrimmed or split spelling");
            // Spellings of one table never match each other, so no other answer comes first.
            if (answers::pointsFor(kit::LooseValue(spelling), table) != answer.points)
                fuzz::broken("a spelling that does not score its own answer's points");
        }
    }
}

bool countAllowed(std::size_t tables, const answers::AnswersShape& shape) {
    const auto most = std::size_t(shape.mostQuestions);
    if (shape.questions == answers::AnswersShape::Questions::OneOrAll)
        return tables == 1 || tables == most;
    return tables >= 1 && tables <= most;
}

void checkRead(const QByteArray& content, const answers::AnswersShape& shape) {
    try {
        const std::vector<answers::QuestionTable> tables =
            answers::parseAnswersFile(content, QStringLiteral("«ответы.csv»"), shape);
        if (!countAllowed(tables.size(), shape))
            fuzz::broken("a number of tables that the shape does not allow");
        for (const answers::QuestionTable& table : tables)
            checkTable(table, shape);
    } catch (const kit::KitError& error) {
        if (error.message().isEmpty())
            fuzz::broken("a refusal without a message");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const QByteArray content = input.rest();
    checkRead(content, answers::boardAnswers);
    checkRead(content, answers::roundAnswers);
    return 0;
}
