#include "host/russian_file_dialog.h"

#include "host/kit_application.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>
#include <cmath>
#include <iterator>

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
            return russianFileSize(files->size(file));
        if (index.column() == dateColumn)
            return russian.toString(files->lastModified(file), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int sizeColumn = 1;
    static constexpr int dateColumn = 3;
};

// The word for a count of bytes: 1, 21 байт; 2, 3, 4, 22 байта; 5, 11, 12 байт.
QString bytesWord(qint64 count) {
    const qint64 lastTwo = count % 100;
    const qint64 last = count % 10;
    const bool fewForm = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    return fewForm ? u"байта"_s : u"байт"_s;
}

} // namespace

QString russianFileSize(qint64 bytes) {
    if (bytes < 1024)
        return u"%1 %2"_s.arg(russian.toString(bytes), bytesWord(bytes));
    static const QString units[] = {u"КБ"_s, u"МБ"_s, u"ГБ"_s, u"ТБ"_s, u"ПБ"_s};
    double amount = double(bytes) / 1024;
    std::size_t unit = 0;
    // Counted as written, to one decimal: 1023,96 КБ is 1,0 МБ.
    while (std::round(amount * 10) >= 1024 * 10 && unit + 1 < std::size(units)) {
        amount /= 1024;
        ++unit;
    }
    return u"%1 %2"_s.arg(russian.toString(amount, 'f', 1), units[unit]);
}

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
