#include "settings/settings_file.h"

#include "messages/message_words.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

constexpr qint64 largestSettingsFile = 64 * 1024; // a few lines are expected

// Why the file at `path` is not read, or nothing where it may be.
QString whyNotRead(const QFileInfo& file) {
    if (!file.exists())
        return {};
    if (!file.isFile())
        return u"это не обычный файл"_s;
    if (file.size() > largestSettingsFile)
        return u"он больше 64 КБ"_s;
    if (!file.isReadable())
        return u"его нельзя прочитать"_s;
    return {};
}

} // namespace

QString settingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/quizkit/quizkit.conf"_s;
}

std::unique_ptr<QSettings> openSettings(const QString& path, QStringList& notes,
                                        const QString& fallback) {
    const QFileInfo file(path);
    if (const QString why = whyNotRead(file); !why.isEmpty()) {
        notes << u"Файл настроек %1 не прочитан: %2. %3"_s.arg(quotedPath(path), why, fallback);
        return nullptr;
    }
    if (!file.exists())
        return nullptr;
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (settings->status() == QSettings::FormatError)
        notes << u"В файле настроек %1 есть строки, которые нельзя разобрать."_s.arg(
            quotedPath(path));
    return settings;
}

std::optional<QString> settingsText(const QSettings& settings, const QString& key,
                                    QStringView comma) {
    const QVariant stored = settings.value(key);
    if (!stored.isValid())
        return std::nullopt;
    return stored.toStringList().join(comma);
}

std::optional<int> settingsWholeNumber(const QSettings& settings, const WholeNumberKey& key,
                                       QStringList& notes, const QString& fallback) {
    // A list of numbers is quoted as written, without blanks.
    const std::optional<QString> stored =
        settingsText(settings, key.section + u'/' + key.key, u",");
    if (!stored)
        return std::nullopt;
    const QString text = stored->trimmed();
    bool whole = false;
    const int number = text.toInt(&whole);
    if (whole && number >= key.lowest && number <= key.highest)
        return number;
    notes << u"Значение %1=%2 в разделе [%3] не подходит: нужно целое число %4 от %5 до %6. %7"_s
                 .arg(key.key, quotedText(text), key.section, key.unit, QString::number(key.lowest),
                      QString::number(key.highest), fallback);
    return std::nullopt;
}

} // namespace kit
