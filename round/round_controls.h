#pragma once

// The controls of the main rounds' board by name, each proven when compiling to stand in its
// form.

#include "round/round_form.h"
#include "round/round_play.h"

#include <array>

namespace rounds::control {

inline constexpr kit::ControlNames named{roundControls};

inline constexpr kit::ControlName Question = named("Question");
inline constexpr kit::ControlName Crosses = named("Crosses");
inline constexpr kit::ControlName Cross = named("Cross");
inline constexpr kit::ControlName Bank = named("Bank");
inline constexpr kit::ControlName Multiplier = named("Multiplier");
inline constexpr kit::ControlName Said = named("Said");
inline constexpr kit::ControlName Give1 = named("Give1");
inline constexpr kit::ControlName Give2 = named("Give2");
inline constexpr kit::ControlName Total1 = named("Total1");
inline constexpr kit::ControlName Total2 = named("Total2");
inline constexpr kit::ControlName Crib = named("Crib");
inline constexpr kit::ControlName Buttons = named("Buttons");
inline constexpr kit::ControlName TeamName1 = named("Label3");
inline constexpr kit::ControlName TeamName2 = named("Label4");

// Each place: the button that turns it over, its answer and its points, and its line of the
// host's crib.
struct PlaceControls {
    kit::ControlName button;
    kit::ControlName answer;
    kit::ControlName points;
    kit::ControlName crib;
};

inline constexpr std::array<PlaceControls, placeCount> places{{
    {named("Open1"), named("Place1"), named("Points1"), named("Crib1")},
    {named("Open2"), named("Place2"), named("Points2"), named("Crib2")},
    {named("Open3"), named("Place3"), named("Points3"), named("Crib3")},
    {named("Open4"), named("Place4"), named("Points4"), named("Crib4")},
    {named("Open5"), named("Place5"), named("Points5"), named("Crib5")},
    {named("Open6"), named("Place6"), named("Points6"), named("Crib6")},
    {named("Open7"), named("Place7"), named("Points7"), named("Crib7")},
    {named("Open8"), named("Place8"), named("Points8"), named("Crib8")},
}};

} // namespace rounds::control
