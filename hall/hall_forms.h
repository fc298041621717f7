#pragma once

#include "forms/form_description.h"

#include <QString>
#include <span>

namespace hall {

// A program's form as the hall draws it, with the overlays the program adds over it.
struct HallForm {
    const kit::Form* form = nullptr;
    std::span<const kit::Control> overlays;
};

// The form of the kit's program of that name ("round"); no form where the kit has no such
// program.
HallForm hallForm(const QString& program);

} // namespace hall
