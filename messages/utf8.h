#pragma once

#include <QString>
#include <string_view>

namespace kit {

// The texts of descriptions and tables are UTF-8 constants.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace kit
