#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Ruvan {

// How one account request ended, classified the same way for every request.
struct AccountAnswer {
    enum class Kind {
        Transport,  // no usable answer: `failureText` says why
        Empty,      // an answer with no text: nothing follows
        Malformed,  // an answer that cannot be read: logged, nothing follows
        Answered    // `code` (0 accepted), `msg`, and `data` (null when absent)
    };
    Kind kind = Kind::Transport;
    std::string failureText;
    bool networkError = false;
    int code = 0;
    std::string msg;
    nlohmann::json data;

    bool Accepted() const { return kind == Kind::Answered && code == 0; }
    // "[code] msg".
    std::string RefusalText() const;

    // Reads a whole number of "data" when present: false (logged) when it is not a number that fits
    // an int, or is null; `present` tells whether it was there.
    bool ReadInt(const char* member, int& value, bool& present) const;
    // Reads a text member (the text form of any scalar) when present: false (logged) when null or
    // not a scalar.
    bool ReadText(const char* member, std::string& value, bool& present) const;

    // Classifies the text of an answer that came with HTTP 200, 204 or none.
    static AccountAnswer FromText(const std::string& text);
    static bool IsBlank(const std::string& text);
    // A JSON number as an int: fractions truncated toward zero; nothing outside the int range.
    static bool NumberToInt(const nlohmann::json& number, int& value);
};

}  // namespace Ruvan
