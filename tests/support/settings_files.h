#pragma once

// Settings files that a test writes, each in a temporary folder of the test's own.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

class SettingsFiles {
public:
    // A new file holding `bytes`, each under a name of its own.
    QString write(const QByteArray& bytes) {
        const QString path = m_folder.filePath(QStringLiteral("%1.conf").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("The settings file could not be written");
        return path;
    }

    // Where `name` lies in the folder.
    QString path(const QString& name) const { return m_folder.filePath(name); }
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    int m_files = 0;
};
