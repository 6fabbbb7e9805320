#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// Writes one value the way the game's texts expect it: never dependent on the machine's locale.
template <typename T>
void AppendFormatted(std::string& out, const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << value;
        out += stream.str();
    }
}

namespace detail {
void FormatInto(std::string& out, std::string_view pattern, const std::string* args, std::size_t count);
}

// Composite formatting with numbered holes: Format("Exception when load {0}, type is {1}", a, b).
// A hole naming a missing argument is kept as written; "{{" and "}}" stand for braces.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string texts[sizeof...(Args) + 1];
    std::size_t index = 0;
    ((AppendFormatted(texts[index++], args)), ...);
    std::string out;
    detail::FormatInto(out, pattern, texts, sizeof...(Args));
    return out;
}

}  // namespace engine
