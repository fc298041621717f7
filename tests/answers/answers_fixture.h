#pragma once

// What the tests of the answers file share: the tables they expect and a small good file.

#include "answers/answers_file.h"
#include "messages/kit_error.h"

#include <QMetaType>
#include <vector>

using Tables = std::vector<answers::QuestionTable>;
Q_DECLARE_METATYPE(Tables)

namespace answers_fixture {

inline const QString shownName = QStringLiteral("«ответы.csv»");

inline const QByteArray sampleFile = "вопрос;ответ;очки\n1;Гуньку;35\n1;Пончика;25\n";

inline answers::QuestionTable forgiving(std::vector<answers::AcceptedAnswer> answers) {
    return {.answers = std::move(answers), .matching = answers::Matching::Forgiving, .text = {}};
}

inline answers::AcceptedAnswer accepted(QStringList spellings, const char* points) {
    return {.spellings = std::move(spellings), .points = QString::fromLatin1(points)};
}

} // namespace answers_fixture
