#pragma once

// What the tests of the answers file share: the tables they expect and a small good file.

#include "board/answers_file.h"
#include "common/kit_error.h"

#include <QMetaType>
#include <vector>

using Tables = std::vector<board::QuestionTable>;
Q_DECLARE_METATYPE(Tables)

namespace answers_fixture {

inline const QString shownName = QStringLiteral("«ответы.csv»");

inline const QByteArray sampleFile = "вопрос;ответ;очки\n1;Гуньку;35\n1;Пончика;25\n";

inline board::QuestionTable forgiving(std::vector<board::AcceptedAnswer> answers) {
    return {.answers = std::move(answers), .matching = board::Matching::Forgiving, .text = {}};
}

inline board::AcceptedAnswer accepted(QStringList spellings, const char* points) {
    return {.spellings = std::move(spellings), .points = QString::fromLatin1(points)};
}

} // namespace answers_fixture
