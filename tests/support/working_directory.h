#pragma once

// A folder of its own for a test, made its working directory while it lives: where the
// scoreboards look for "a.txt".

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A fresh working directory for each test; the previous one is restored afterwards.
class WorkingDirectory {
public:
    WorkingDirectory()
        : m_previous(QDir::currentPath()) {
        QDir::setCurrent(m_directory.path());
    }
    ~WorkingDirectory() { QDir::setCurrent(m_previous); }

    QString path() const { return m_directory.path(); }
    QString file(const QString& name) const { return m_directory.filePath(name); }

    void write(const QByteArray& content) const {
        QFile file(this->file(QStringLiteral("a.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    // The content of a.txt, or a null array where there is none.
    QByteArray content() const {
        QFile file(this->file(QStringLiteral("a.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList entries() const {
        return QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QString m_previous;
    QTemporaryDir m_directory;
};
