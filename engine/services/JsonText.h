#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// JSON read from a file or the network. Parsing itself never recurses, but writing, copying and
// comparing a document recurse once per level, so a document nested deeper than kMaxDepth is
// refused before anything can hold it.
class JsonText {
  public:
    static constexpr int kMaxDepth = 1024;

    // The document, or a discarded value (`is_discarded()`) with the reason in `problem`.
    static nlohmann::json Parse(std::string_view text, std::string* problem = nullptr);
    // Where the text first opens more than kMaxDepth arrays and objects ("line 3, column 9");
    // empty when it never does.
    static std::string TooDeepAt(std::string_view text);
};

}  // namespace engine
