#include "common/russian_file_dialog.h"

#include "common/kit_application.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

const QLocale russian(QLocale::Russian, QLocale::Russia);

// Qt's translations name every kind of file but a folder.
class RussianKinds : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? u"Папка"_s : QFileIconProvider::type(info);
    }
};

// The file system model writes sizes and dates in the system's locale: here they are Russian.
class RussianSizesAndDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == sizeColumn && !files->isDir(file))
            return russian.formattedDataSize(files->size(file));
        if (index.column() == dateColumn)
            return russian.toString(files->lastModified(file), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int sizeColumn = 1;
    static constexpr int dateColumn = 3;
};

} // namespace

void speakRussian(QFileDialog& dialog) {
    useRussianQtTexts();
    static RussianKinds kinds; // a dialog does not own its icon provider
    dialog.setIconProvider(&kinds);
    dialog.setProxyModel(new RussianSizesAndDates(&dialog));
    if (auto* list = dialog.findChild<QTreeView*>(u"treeView"_s))
        for (int column = 1; column < list->header()->count(); ++column)
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

} // namespace kit
