#pragma once

// The model of a window as constant data: one form and its controls in their stored order.
// Positions and sizes are in twips (1440 to the inch), font sizes are kept to 1/10000 point.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

namespace kit {

using Twips = int;
// A colour as a form stores it: 0x00BBGGRR (blue in the high byte, red in the low one), or a
// system colour 0x800000nn, the index nn of a colour of the desktop's scheme.
using BgrColour = std::uint32_t;

constexpr BgrColour systemColourFlag = 0x80000000u;

enum class ControlKind { Label, TextBox, Button, Image };
enum class Alignment { Left = 0, Right = 1, Centre = 2 };
enum class ButtonStyle { Standard = 0, Graphical = 1 };
enum class StartUpPosition { Manual = 0, CentreOwner = 1, CentreScreen = 2, WindowsDefault = 3 };

struct Font {
    std::string_view face = "Comic Sans MS";
    int size = 0; // in 1/10000 point: 202500 is 20.25 points
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int charset = 204; // 204 Cyrillic, 0 Western
};

// Only the properties that a control stores are set; an absent one takes the platform's usual
// default for that kind of control.
struct Control {
    ControlKind kind = ControlKind::Label;
    std::string_view name;
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
    std::optional<std::string_view> caption = std::nullopt;
    std::optional<BgrColour> backColour = std::nullopt;
    std::optional<BgrColour> foreColour = std::nullopt;
    std::optional<int> tabIndex = std::nullopt;
    std::optional<Alignment> alignment = std::nullopt;
    std::optional<Font> font = std::nullopt;
    std::optional<ButtonStyle> style = std::nullopt;
    std::optional<std::string_view> picture = std::nullopt; // a Qt resource path
    std::optional<bool> stretch = std::nullopt;
    // A text box that shows what the program writes in it and that the host does not type in:
    // read-only, and passed over by the keyboard focus.
    std::optional<bool> locked = std::nullopt;
    // A control for the host alone, such as the box the host types in: the hall's screen never
    // shows it.
    std::optional<bool> hostOnly = std::nullopt;
    // A text box that the hall's screen shows wrapped over as many lines as it takes, as large
    // as fits the box (a question read out to the hall).
    std::optional<bool> hallWraps = std::nullopt;
    // What a screen reader says for the control; never shown on the window.
    std::string_view accessibleName = {};
};

struct Form {
    std::string_view name;
    std::string_view caption;
    BgrColour backColour = 0;
    Twips clientLeft = 0;
    Twips clientTop = 0;
    Twips clientWidth = 0;
    Twips clientHeight = 0;
    std::optional<StartUpPosition> startUpPosition = std::nullopt;
    std::span<const Control> controls;
    // Where the hall's screen ends the form, down from its top: below it stand only the host's
    // own controls, which the hall never sees. The whole form where it is not set.
    std::optional<Twips> hallHeight = std::nullopt;
};

// The part of a form that the hall's screen shows.
constexpr Form hallPart(const Form& form) {
    Form part = form;
    part.clientHeight = form.hallHeight.value_or(form.clientHeight);
    return part;
}

// Every control the hall may see (neither a button nor the host's alone) stands within the
// hall's part of the form.
constexpr bool hallSeesItsControls(const Form& form) {
    const Form hall = hallPart(form);
    return std::ranges::all_of(form.controls, [&hall](const Control& c) {
        return c.kind == ControlKind::Button || c.hostOnly.value_or(false) ||
               c.top + c.height <= hall.clientHeight;
    });
}

// ---- What can be checked at compile time -------------------------------------------------

constexpr bool namesAreUnique(std::span<const Control> controls) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i].name == controls[j].name)
                return false;
    return true;
}

// Tab indexes run from 0 without gaps or repeats; images have none.
constexpr bool tabIndexesRunWithoutGaps(std::span<const Control> controls) {
    int count = 0;
    for (const Control& control : controls) {
        if (control.kind == ControlKind::Image && control.tabIndex)
            return false;
        if (control.tabIndex)
            ++count;
    }
    for (int index = 0; index < count; ++index) {
        const auto holders =
            std::count_if(controls.begin(), controls.end(),
                          [index](const Control& c) { return c.tabIndex == index; });
        if (holders != 1)
            return false;
    }
    return true;
}

// Each kind stores only its own properties; a button has a colour exactly when it is graphical;
// a locked text box takes no focus, so it has no tab index.
constexpr bool propertiesFitKinds(std::span<const Control> controls) {
    for (const Control& c : controls) {
        const bool label = c.kind == ControlKind::Label;
        const bool textBox = c.kind == ControlKind::TextBox;
        const bool button = c.kind == ControlKind::Button;
        const bool image = c.kind == ControlKind::Image;
        if ((c.caption && !(label || button)) || (c.backColour && !(label || button)) ||
            (c.foreColour && !(label || textBox)) || (c.tabIndex && image) ||
            (c.alignment && !(label || textBox)) || (c.font && image) || (c.style && !button) ||
            ((c.picture || c.stretch) && !image) || (c.locked && !textBox) ||
            (c.hallWraps && !textBox) || (c.locked.value_or(false) && c.tabIndex))
            return false;
        const bool graphical = c.style == ButtonStyle::Graphical;
        if (button && graphical != c.backColour.has_value())
            return false;
    }
    return true;
}

// A screen reader can tell every control from every other: each has a name of its own.
constexpr bool accessibleNamesAreUnique(std::span<const Control> controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].accessibleName.empty())
            return false;
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i].accessibleName == controls[j].accessibleName)
                return false;
    }
    return true;
}

constexpr bool isWellFormed(std::span<const Control> controls) {
    return namesAreUnique(controls) && tabIndexesRunWithoutGaps(controls) &&
           propertiesFitKinds(controls) && accessibleNamesAreUnique(controls);
}

// ---- Control names that the clicks use ----------------------------------------------------

namespace detail {
// Not constexpr: reached while compiling, it stops the build with its own name in the message.
inline void noControlOfThatNameInTheForm() {}
} // namespace detail

// The name of a control that is proven, when compiling, to stand in every form description it
// is made for. Click handlers reach controls only through such names, so a mistyped name stops
// the build instead of failing a click.
class ControlName {
public:
    consteval ControlName(std::string_view name, std::span<const std::span<const Control>> forms)
        : m_name(name) {
        for (const std::span<const Control> controls : forms)
            if (std::ranges::none_of(controls, [name](const Control& c) { return c.name == name; }))
                detail::noControlOfThatNameInTheForm();
    }
    consteval ControlName(std::string_view name,
                          std::initializer_list<std::span<const Control>> forms)
        : ControlName(name, std::span(forms.begin(), forms.size())) {}

    constexpr std::string_view text() const { return m_name; }
    constexpr bool operator==(const ControlName&) const = default;

private:
    std::string_view m_name;
};

// The forms of one program, whose controls its clicks name: named("Text1") is the ControlName of
// a control proven, when compiling, to stand in every one of them.
template <std::size_t Count> class ControlNames {
public:
    template <typename... Controls>
    consteval explicit ControlNames(const Controls&... forms)
        : m_forms{std::span<const Control>(forms)...} {}

    consteval ControlName operator()(std::string_view name) const {
        return ControlName(name, m_forms);
    }

private:
    std::array<std::span<const Control>, Count> m_forms;
};
template <typename... Controls>
ControlNames(const Controls&...) -> ControlNames<sizeof...(Controls)>;

// Whether `added` covers no part of any of `controls` and lies within the form's client area.
constexpr bool standsClear(const Control& added, const Form& form) {
    const auto apart = [&added](const Control& c) {
        return added.left + added.width <= c.left || c.left + c.width <= added.left ||
               added.top + added.height <= c.top || c.top + c.height <= added.top;
    };
    return added.left >= 0 && added.top >= 0 && added.left + added.width <= form.clientWidth &&
           added.top + added.height <= form.clientHeight &&
           std::ranges::all_of(form.controls, apart);
}

// ---- Building one description from another ------------------------------------------------

template <std::size_t N>
constexpr Control& controlNamed(std::array<Control, N>& controls, std::string_view name) {
    for (Control& control : controls)
        if (control.name == name)
            return control;
    throw "no control of that name"; // at compile time: the description does not build
}

// Puts a whole new row in place of the control of the same name.
template <std::size_t N>
constexpr void replaceControl(std::array<Control, N>& controls, const Control& row) {
    controlNamed(controls, row.name) = row;
}

template <std::size_t N>
constexpr void moveControl(std::array<Control, N>& controls, std::string_view name, Twips left,
                           Twips top) {
    Control& control = controlNamed(controls, name);
    control.left = left;
    control.top = top;
}

template <std::size_t N>
constexpr void setCaption(std::array<Control, N>& controls, std::string_view name,
                          std::string_view caption) {
    controlNamed(controls, name).caption = caption;
}

template <std::size_t N>
constexpr void setAccessibleName(std::array<Control, N>& controls, std::string_view name,
                                 std::string_view accessibleName) {
    controlNamed(controls, name).accessibleName = accessibleName;
}

} // namespace kit
