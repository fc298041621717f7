#pragma once

#include <QString>
#include <exception>

namespace kit {

// A step of a click that cannot go on. The click ends where it is thrown; the window's
// error path shows message() to the user and the program keeps running.
class KitError : public std::exception {
public:
    explicit KitError(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8()) {}

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace kit
