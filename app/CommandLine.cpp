/*
 * Turns the program's arguments into a CommandLine or an error text, and supplies the help text.
 * Parse walks the list once from left to right: flags set a field, while options with a value take
 * the next argument through a small helper and check it on the spot. The first problem ends the
 * walk with an empty result. Rules that join two options run after the loop, so the order in which
 * they were typed does not matter.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/core/Application.h"

namespace app {
namespace {

// The whole text has to be the number: "12" passes, while "12x", an empty text and a value too
// large for T fail. A leading space or plus sign is refused too, and for an unsigned T so is a
// minus.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value, so the loop's own step then goes past it. Whatever stands next
        // is taken, even if it looks like an option: "--frames --headless" fails as a bad number.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, line.frames) || line.frames <= 0) {
                error = "--frames takes a whole number above 0, not " + v;
                return std::nullopt;
            }
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            // from_chars also reads "nan" and "inf"; the negated comparison turns away the first
            // and isfinite the second.
            if (!ParseNumber(v, line.seconds) || !(line.seconds > 0.0) || !std::isfinite(line.seconds)) {
                error = "--seconds takes a number above 0, not " + v;
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(line.dataDir)) return std::nullopt;
            if (line.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (arg == "--content-dir") {
            if (!value(line.contentDir)) return std::nullopt;
            if (line.contentDir.empty()) {
                error = "--content-dir needs a folder";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!value(line.screenshot)) return std::nullopt;
            if (line.screenshot.empty()) {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
        } else if (arg == "--scene") {
            if (!value(line.firstScene)) return std::nullopt;
            // The names are those RegisterGameScene registers, compared exactly, so "game" is
            // refused; a new scene has to be added in both places.
            if (line.firstScene != "Game" && line.firstScene != "Splash" && line.firstScene != "MainMenu") {
                error = "--scene takes Game, Splash or MainMenu, not " + line.firstScene;
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            std::uint64_t seed = 0;
            if (!ParseNumber(v, seed)) {
                error = "--seed takes a whole number, not " + v;
                return std::nullopt;
            }
            // Set only when the option is given, so a seed of 0 stays distinct from no seed.
            line.seed = seed;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (!line.screenshot.empty() && line.headless) {
        error = "--screenshot needs a window; it does not go with --headless";
        return std::nullopt;
    }
    // Frames still at 0 means --frames was not given, since the loop refuses 0 and below.
    if (!line.screenshot.empty() && line.frames <= 0) line.frames = 1;
    return line;
}

// The options are listed by hand, so a new branch in Parse needs its line here too.
std::string CommandLine::Usage() {
    const std::string& id = engine::Application::Identifier();
    return "usage: stonetower [options]\n"
           "  --headless       run without a window (the default when there is no display)\n"
           "  --frames N       stop after N frames (simulated time, as fast as the machine runs)\n"
           "  --seconds S      stop after S seconds of game-loop time (simulated)\n"
           "  --data-dir DIR   keep preferences and saves in DIR\n"
           "                   (default: $XDG_DATA_HOME/" +
           id + " or ~/.local/share/" + id +
           ")\n"
           "  --content-dir DIR\n"
           "                   read the game's content from DIR\n"
           "                   (default: the content folder of the source tree it was built from)\n"
           "  --scene NAME     the scene opened first: Game (the default), Splash or MainMenu\n"
           "  --seed N         seed of the random source, for a repeatable run\n"
           "  --screenshot F   draw --frames N frames in a window, write the last as PNG F, quit\n"
           "  --help           this text\n";
}

}  // namespace app
