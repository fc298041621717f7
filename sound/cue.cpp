#include "sound/cue.h"

using namespace Qt::Literals::StringLiterals;

namespace kit {

namespace {

// Each cue's Russian name and key, in the order of allCues.
struct CueNames {
    const char16_t* name;
    const char16_t* key;
};
constexpr CueNames names[] = {{u"верно", u"right"}, {u"неверно", u"wrong"}, {u"счёт", u"score"},
                              {u"время", u"time"},  {u"кнопка", u"button"}, {u"повтор", u"repeat"},
                              {u"победа", u"win"}};
static_assert(std::size(names) == allCues.size());

} // namespace

QString cueName(Cue cue) {
    return QString::fromUtf16(names[cueIndex(cue)].name);
}

QString cueKey(Cue cue) {
    return QString::fromUtf16(names[cueIndex(cue)].key);
}

} // namespace kit
