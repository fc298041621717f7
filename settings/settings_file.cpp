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

} // namespace kit
