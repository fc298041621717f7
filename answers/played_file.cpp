/*
 * Keeps the host's file that one window plays and the last file it refused. read makes the path
 * absolute and hands it to readAnswersFile; a refusal is remembered and rethrown, while success
 * records the path, forgets any refusal and retitles the window. readAgain (F5) and choose both
 * pick the played file, or else the refused one, and go through read.
 */
#include "answers/played_file.h"

#include "answers/answers_dialog.h"
#include "forms/form_view.h"
#include "messages/kit_error.h"
#include "messages/utf8.h"

#include <QApplication>
#include <QFileInfo>

namespace answers {

PlayedFile::PlayedFile(kit::FormView& window, const AnswersShape& shape, DialogWords words)
    : m_window(window)
    , m_shape(shape)
    , m_words(std::move(words)) {}

std::vector<QuestionTable> PlayedFile::read(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    std::vector<QuestionTable> questions;
    try {
        questions = readAnswersFile(file, m_shape);
    } catch (const kit::KitError& refusal) {
        // A refusal is kept only while nothing plays, so F5 keeps reading the played file instead
        // of a bad one.
        if (m_path.isEmpty()) {
            m_refused = file;
            m_refusal = refusal.message();
        }
        throw;
    }
    // Reached only after a successful read, so a refusal never changes the played path or the
    // title.
    m_path = file;
    m_refused.clear();
    m_window.setWindowTitle(titleWithFile(kit::fromUtf8(m_window.form().caption), m_path));
    return questions;
}

QString PlayedFile::refusedNote() const {
    if (m_refused.isEmpty())
        return {};
    return m_refusal + QStringLiteral("\nКогда файл будет исправлен, F5 прочитает его снова.");
}

std::optional<std::vector<QuestionTable>> PlayedFile::readAgain() {
    // The played file wins over the refused one; with neither there is nothing to read.
    const QString file = m_path.isEmpty() ? m_refused : m_path;
    if (file.isEmpty()) {
        QApplication::beep();
        return std::nullopt;
    }
    return read(file);
}

std::optional<std::vector<QuestionTable>> PlayedFile::choose() {
    const QString near = m_path.isEmpty() ? m_refused : m_path;
    const QString file = askForAnswersFile(m_window, m_words.title, near, m_words.tables);
    // An empty path from the dialog means the host cancelled.
    if (file.isEmpty())
        return std::nullopt;
    return read(file);
}

} // namespace answers
