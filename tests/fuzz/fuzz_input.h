#pragma once

// Taking a fuzzer's bytes apart into the values a target needs.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size) {}

    bool empty() const { return m_size == 0; }

    std::uint8_t byte() {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }

    double number() {
        unsigned char bytes[sizeof(double)] = {};
        for (unsigned char& b : bytes)
            b = byte();
        double value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    // A piece of text of up to `longest` bytes, as UTF-8 (invalid bytes included).
    QString text(std::size_t longest) {
        const std::size_t length = std::min<std::size_t>(byte(), std::min(longest, m_size));
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(m_data), qsizetype(length));
        m_data += length;
        m_size -= length;
        return text;
    }

    // Whatever is left.
    QByteArray rest() {
        const QByteArray bytes(reinterpret_cast<const char*>(m_data), qsizetype(m_size));
        m_size = 0;
        return bytes;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

// A property of the program that an input broke: the fuzzer reports it with that input.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

} // namespace fuzz
