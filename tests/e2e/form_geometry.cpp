// form_geometry: where the controls of a program's window stand, worked out from the program's
// own form description with the kit's layout functions, for the scripts that click and read
// them on a real screen.
//
//   form_geometry PROGRAM [--zoom PERCENT | --full-screen WxH | --hall WxH] ITEM...
//
// PROGRAM is one of the kit's programs; the window is at 100 % unless --zoom or --full-screen
// says otherwise; --hall is the audience screen of that size, which shows the hall's part of the
// form (all of it but where the form ends the hall's part above the host's own controls). Each ITEM
// prints one line, in the order given:
//   CONTROL    x y w h of that control in client pixels (in full screen, the form's origin added);
//              besides the form's own, the boards' Clock that the kit adds under their rows
//   --size     w h of the client area: the form at the zoom, or the whole screen in full screen
//   --origin   x y of the form's top-left corner in the client area (0 0 but in full screen)
//
// Exits 2, with a message, on bad usage, an unknown program or an unknown control.
#include "forms/form_layout.h"
#include "kit_programs.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kit_programs::controlNamed;
using kit_programs::programNamed;
using kit_programs::programNames;

int refuse(const std::string& message) {
    std::fprintf(stderr, "form_geometry: %s\n", message.c_str());
    return 2;
}

int usage() {
    return refuse("usage: form_geometry PROGRAM [--zoom PERCENT | --full-screen WxH | --hall WxH] "
                  "{CONTROL | --size | --origin}...\n  PROGRAM: " +
                  programNames());
}

// A whole positive number, nothing before or after it.
std::optional<int> positiveNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

std::optional<QSize> screenSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto width = positiveNumber(text.substr(0, x));
    const auto height = positiveNumber(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return QSize(*width, *height);
}

// The numbers separated by spaces, on a line of their own.
std::string line(std::initializer_list<int> numbers) {
    std::string text;
    for (const int number : numbers) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(number);
    }
    return text + "\n";
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty())
        return usage();
    const kit_programs::Program* program = programNamed(args[0]);
    if (!program)
        return refuse("no program '" + std::string(args[0]) + "'; the programs: " + programNames());
    kit::Form form = program->form();

    std::optional<int> zoomPercent;
    std::optional<QSize> screen;
    std::vector<std::string_view> items;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--zoom" || arg == "--full-screen" || arg == "--hall") {
            if (zoomPercent || screen)
                return refuse("one --zoom or --full-screen at most");
            if (i + 1 == args.size())
                return refuse(std::string(arg) + " needs a value");
            const std::string_view value = args[++i];
            if (arg == "--zoom" && !(zoomPercent = positiveNumber(value)))
                return refuse("--zoom takes a whole percentage, not '" + std::string(value) + "'");
            if (arg == "--hall")
                form = kit::hallPart(form);
            if (arg != "--zoom" && !(screen = screenSize(value)))
                return refuse("--full-screen takes a screen size such as 1920x1080, not '" +
                              std::string(value) + "'");
        } else if (arg == "--size" || arg == "--origin" || !arg.starts_with("-")) {
            items.push_back(arg);
        } else {
            return refuse("unknown option '" + std::string(arg) + "'");
        }
    }
    if (items.empty())
        return usage();

    // In a window the form fills the client area at the zoom; in full screen the window fills
    // the screen and the form is as large as fits, centred.
    const double scale = screen ? kit::fitScale(form, *screen) : zoomPercent.value_or(100) / 100.0;
    const QPoint origin = screen ? kit::centredOrigin(form, scale, *screen) : QPoint(0, 0);
    const QSize client = screen ? *screen : kit::formSize(form, scale);

    // The answer is printed only once every item is known: a script never gets half of it.
    std::string answer;
    for (const std::string_view item : items) {
        if (item == "--size") {
            answer += line({client.width(), client.height()});
        } else if (item == "--origin") {
            answer += line({origin.x(), origin.y()});
        } else if (const kit::Control* control = controlNamed(*program, item)) {
            const QRect place = kit::controlRect(*control, scale).translated(origin);
            answer += line({place.x(), place.y(), place.width(), place.height()});
        } else {
            return refuse("the window of " + std::string(program->name) + " has no control '" +
                          std::string(item) + "'");
        }
    }
    std::fputs(answer.c_str(), stdout);
    return 0;
}
