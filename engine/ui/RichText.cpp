/*
 * Splits tagged text into plain text plus colour and link ranges in one left-to-right scan.
 * Opening tags are pushed on a stack with the plain length so far as their start, and closing tags
 * pop them and record the end. Colours and links have separate stacks, so their ranges may overlap
 * without nesting. The order in which colour runs are stored matters, since the lookup by offset
 * takes the first match.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <utility>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Changes ASCII letters only and keeps the length, so positions in the lowered copy also fit the
// original tag.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Two characters are needed, so that a lone quote is not taken as both the opening and the closing
// one. The result still points into the caller's text.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view text) {
    text = Unquote(text);
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        // At most eight digits are read; longer input falls through the length checks below and
        // gives nothing, as does a bare "#".
        std::array<int, 8> d{};
        for (std::size_t i = 0; i < hex.size() && i < d.size(); ++i)
            if ((d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
        auto pair = [&](std::size_t i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
        // Times 17 repeats the digit, as in d * 16 + d: "8" becomes 136, the same as "88".
        auto single = [&](std::size_t i) { return static_cast<float>(d[i] * 17) / 255.0f; };
        if (hex.size() == 3) return Color(single(0), single(1), single(2), 1.0f);
        if (hex.size() == 6) return Color(pair(0), pair(2), pair(4), 1.0f);
        if (hex.size() == 8) return Color(pair(0), pair(2), pair(4), pair(6));
        return std::nullopt;
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},         {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    const std::string name = Lower(text);
    for (const auto& [n, c] : kNames)
        if (name == n) return c;
    return std::nullopt;
}

// For "a<color=red>b</color>c" the plain text is "abc" with a red run from 1 to 2, because offsets
// count only the bytes kept.
RichText RichText::Parse(std::string_view text) {
    RichText out;
    struct Open {
        std::size_t begin;
        Color color;
        std::string id;
    };
    std::vector<Open> colorStack;
    std::vector<Open> linkStack;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                const std::string lower = Lower(tag);
                bool taken = true;
                if (lower.rfind("color=", 0) == 0) {
                    if (auto c = ParseColor(tag.substr(6)); c) {
                        colorStack.push_back(Open{out.plain.size(), *c, {}});
                    } else {
                        taken = false;
                    }
                } else if (lower == "/color" && !colorStack.empty()) {
                    const Open o = colorStack.back();
                    colorStack.pop_back();
                    out.colors.push_back(ColorRun{o.begin, out.plain.size(), o.color});
                } else if (lower.rfind("link=", 0) == 0) {
                    // The id is cut from the original tag, not the lowered copy, so its letter
                    // case survives.
                    linkStack.push_back(Open{out.plain.size(), kWhite, std::string(Unquote(tag.substr(5)))});
                } else if (lower == "/link" && !linkStack.empty()) {
                    Open o = std::move(linkStack.back());
                    linkStack.pop_back();
                    out.links.push_back(Link{std::move(o.id), o.begin, out.plain.size()});
                } else {
                    taken = false;
                }
                if (taken) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For a refused tag only its "<" is copied here and the scan goes on inside it, so
        // "<b<color=red>" keeps "<b" and still opens the colour.
        out.plain += text[i];
        ++i;
    }
    // Tags left open run to the end of the text.
    for (auto o = colorStack.rbegin(); o != colorStack.rend(); ++o)
        out.colors.push_back(ColorRun{o->begin, out.plain.size(), o->color});
    for (Open& o : linkStack)
        out.links.push_back(Link{std::move(o.id), o.begin, out.plain.size()});
    return out;
}

// In "<color=red>a<color=blue>b</color>c</color>" blue is stored first as 1 to 2 and red second as
// 0 to 3, so offset 1 gives blue and offset 2 gives red. The end is exclusive, so an empty run
// matches nothing.
std::optional<Color> RichText::ColorAt(std::size_t offset) const {
    // The innermost run wins: runs close inner first, so the first match is the innermost.
    for (const ColorRun& run : colors)
        if (offset >= run.begin && offset < run.end) return run.color;
    return std::nullopt;
}

}  // namespace engine
