/*
 * Gives the mute mark its fixed words and a place rule, which the HostMark asks again at every
 * layout.
 */
#include "host/mute_mark.h"

#include "host/mark_corners.h"

using namespace Qt::Literals::StringLiterals;

namespace kit {

MuteMark::MuteMark(FormView& view)
    : m_mark(
          view,
          {.name = "MuteMark", .text = u"звук выключен"_s, .spoken = u"Звук этого окна выключен"_s},
          [](const Control& mark, const FormView& shown) {
              // Bottom-right first, away from NoticeMark's top-left.
              return clearCorner(mark, shown, FirstCorner::BottomRight);
          }) {}

} // namespace kit
