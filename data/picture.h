#pragma once

#include <string_view>

namespace kit {

// The animated quiz-show picture (GIF89a, 360 by 180, two frames) as a Qt resource path.
inline constexpr std::string_view quizPicture = ":/picture/quiz.gif";

} // namespace kit
