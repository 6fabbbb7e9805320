/*
 * Turns the text of a service answer into an AccountAnswer and reads typed members out of its
 * "data". FromText sorts the text into empty, malformed or answered and keeps "data" as JSON;
 * ReadInt and ReadText then take single members from it on demand. Both paths share NumberToInt
 * and ScalarText, so "code" and "msg" obey the same type rules as the members of "data". An absent
 * member is no error, while one of the wrong type is logged and fails the read.
 */
#include "account/client/AccountAnswer.h"

#include <cmath>
#include <limits>

#include "engine/services/JsonText.h"
#include "engine/services/Log.h"
#include "engine/text/Utf8.h"

namespace Ruvan {
namespace {

// Builds a fresh answer, so a code or msg already read from the same text is dropped with the
// rest.
AccountAnswer Malformed(const std::string& why) {
    engine::Log::Error("account answer not read: " + why);
    AccountAnswer answer;
    answer.kind = AccountAnswer::Kind::Malformed;
    return answer;
}

bool ScalarText(const nlohmann::json& value, std::string& text) {
    if (value.is_string()) {
        text = value.get<std::string>();
    } else if (value.is_number_integer()) {
        text = value.dump();
    } else if (value.is_number_float()) {
        text = value.dump();
    } else if (value.is_boolean()) {
        // Capitalised, unlike the "true" and "false" that the request signature uses.
        text = value.get<bool>() ? "True" : "False";
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string AccountAnswer::RefusalText() const {
    return "[" + std::to_string(code) + "] " + msg;
}

bool AccountAnswer::NumberToInt(const nlohmann::json& number, int& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Tested first because is_number_integer is true for unsigned values too; a value of 2^63 or
    // more would turn negative if read as signed.
    if (number.is_number_unsigned()) {
        const auto unsignedValue = number.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(kMax)) return false;
        value = static_cast<int>(unsignedValue);
        return true;
    }
    if (number.is_number_integer()) {
        const auto signedValue = number.get<std::int64_t>();
        if (signedValue < kMin || signedValue > kMax) return false;
        value = static_cast<int>(signedValue);
        return true;
    }
    if (number.is_number_float()) {
        // Truncating comes before the range check: 2.9 gives 2, -2.9 gives -2, and 2147483647.5
        // still fits. NaN passes both comparisons, so isfinite has to catch it.
        const double truncated = std::trunc(number.get<double>());
        if (!std::isfinite(truncated) || truncated < kMin || truncated > kMax) return false;
        value = static_cast<int>(truncated);
        return true;
    }
    return false;
}

bool AccountAnswer::ReadInt(const char* member, int& value, bool& present) const {
    present = false;
    // Absence is a success that leaves `value` untouched, so callers must look at `present` before
    // using it.
    if (!data.is_object() || !data.contains(member)) return true;
    const nlohmann::json& found = data.at(member);
    if (!NumberToInt(found, value)) {
        engine::Log::Error(std::string("account answer not read: \"") + member +
                           "\" is not a whole number that fits");
        return false;
    }
    present = true;
    return true;
}

bool AccountAnswer::ReadText(const char* member, std::string& value, bool& present) const {
    present = false;
    if (!data.is_object() || !data.contains(member)) return true;
    if (!ScalarText(data.at(member), value)) {
        engine::Log::Error(std::string("account answer not read: \"") + member + "\" is not a text");
        return false;
    }
    present = true;
    return true;
}

bool AccountAnswer::IsBlank(const std::string& text) {
    return engine::Utf8::IsBlank(text);
}

AccountAnswer AccountAnswer::FromText(const std::string& text) {
    AccountAnswer answer;
    if (IsBlank(text)) {
        answer.kind = Kind::Empty;
        return answer;
    }
    std::string problem;
    nlohmann::json parsed = engine::JsonText::Parse(text, &problem);
    if (parsed.is_discarded()) return Malformed("not JSON (" + problem + ")");
    if (!parsed.is_object()) return Malformed("not a JSON object");
    answer.kind = Kind::Answered;
    // Without "code" the field keeps its initial 0.
    if (parsed.contains("code") && !NumberToInt(parsed["code"], answer.code))
        return Malformed("\"code\" is not a whole number that fits");
    if (parsed.contains("msg") && !ScalarText(parsed["msg"], answer.msg))
        return Malformed("\"msg\" is not a text");
    if (parsed.contains("data")) {
        nlohmann::json& data = parsed["data"];
        if (!data.is_null() && !data.is_object()) return Malformed("\"data\" is neither an object nor null");
        answer.data = std::move(data);
    }
    return answer;
}

}  // namespace Ruvan
