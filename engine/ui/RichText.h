#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace engine {

// A text with its colour and link tags taken out: <color=#RRGGBB>, <color=#RRGGBBAA> or
// <color=NAME> ... </color>, and <link="ID"> ... </link> (quotes optional). Tags nest; any other
// tag, and a tag that does not parse, stays in the text as written. Ranges are byte offsets into
// the plain text.
struct RichText {
    struct ColorRun {
        std::size_t begin = 0;
        std::size_t end = 0;
        Color color = kWhite;
    };
    struct Link {
        std::string id;
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    std::string plain;
    std::vector<ColorRun> colors;
    std::vector<Link> links;

    static RichText Parse(std::string_view text);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow,
    // cyan, magenta, orange, purple, grey); nothing when it is none of these.
    static std::optional<Color> ParseColor(std::string_view text);
    // The colour of the byte at `offset`, or nothing when no colour tag covers it.
    std::optional<Color> ColorAt(std::size_t offset) const;
};

}  // namespace engine
