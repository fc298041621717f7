#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The kit's settings folder of one test, its XDG_CONFIG_HOME from construction: no quizkit.conf
// until the test writes one.
class SettingsFolder {
public:
    SettingsFolder() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path())); }

    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

    // quizkit.conf holding `settings`; whether it could be written.
    bool writeSettings(const QByteArray& settings) const {
        QFile file(m_folder.filePath(QStringLiteral("quizkit/quizkit.conf")));
        return QDir(m_folder.path()).mkpath(QStringLiteral("quizkit")) &&
               file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size();
    }

private:
    QTemporaryDir m_folder;
};
