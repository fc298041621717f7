#include "answers/answers_dialog.h"

#include "host/kit_application.h"
#include "host/russian_file_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace answers {
namespace {

// The name box's completion list is a window of its own that holds the keyboard and the mouse
// while it shows, and it can still be showing when Enter has closed the dialog. It is put away
// the moment the dialog closes, so that no list stands over the window, taking the host's first
// click and keys, while the chosen file loads and the dialog is taken down.
void closeCompletionWithDialog(QFileDialog& dialog) {
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog] {
        for (auto* completer : dialog.findChildren<QCompleter*>())
            completer->popup()->hide();
    });
}

} // namespace

QString askForAnswersFile(QWidget& parent, const QString& title, const QString& current,
                          const QString& tables) {
    kit::useRussianQtTexts(); // before the dialog makes its texts
    const QString folder =
        current.isEmpty() ? QDir::currentPath() : QFileInfo(current).absolutePath();
    QFileDialog dialog(&parent, title, folder, u"%1 (*.csv *.txt);;Все файлы (*)"_s.arg(tables));
    dialog.setObjectName(u"answersDialog"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::LookIn, u"Папка:"_s);
    dialog.setLabelText(QFileDialog::FileName, u"Имя файла:"_s);
    dialog.setLabelText(QFileDialog::FileType, u"Тип файлов:"_s);
    dialog.setLabelText(QFileDialog::Accept, u"Открыть"_s);
    dialog.setLabelText(QFileDialog::Reject, u"Отмена"_s);
    kit::speakRussian(dialog);
    closeCompletionWithDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString titleWithFile(const QString& caption, const QString& file) {
    return file.isEmpty() ? caption : caption + u" — "_s + QFileInfo(file).fileName();
}

} // namespace answers
