#pragma once

#include "forms/form_description.h"

namespace kit {

class FormView;

// Where a HostMark may stand: a corner of the form that neither a control of the view's form nor
// one of its overlays covers.
enum class FirstCorner {
    BottomRight, // then bottom-left, top-right, top-left
    TopLeft      // then top-right, bottom-left, bottom-right
};

// The first corner, in that order, where `mark` covers nothing; the first of the order where
// none is free, which no form of the kit has (tests/windows hold every window to it).
Control clearCorner(const Control& mark, const FormView& view, FirstCorner first);

} // namespace kit
