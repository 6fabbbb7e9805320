/*
 * Turns the text of a monster entry into its form, unit types, counts and weight. Parse,
 * ReadWeight and Check all split the text with SplitFields first and take the last field as the
 * weight. Parse and ReadWeight are lenient and read a bad number as 0, while Check applies the
 * strict rules and returns the first problem it meets.
 */
#include "framework/data/RLevelEntry.h"

#include <charconv>

#include "engine/services/Log.h"

namespace Ruvan {
namespace {

constexpr std::size_t kMinFields = 4;

std::optional<std::int32_t> DecimalInteger(std::string_view field) {
    // from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first.
    if (field.starts_with('+')) field.remove_prefix(1);
    std::int32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // The whole field must be used up: "12a" stops at the letter and is refused, as is a number
    // too large for 32 bits.
    if (field.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// The fields are views into the text, which must outlive them. Empty text gives one empty field,
// so front and back always exist.
std::vector<std::string_view> RLevelEntry::SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = text.find('_', start);
        fields.push_back(
            text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return fields;
        start = cut + 1;
    }
}

std::int32_t RLevelEntry::ReadNumber(std::string_view field) {
    return DecimalInteger(field).value_or(0);
}

std::optional<std::int32_t> RLevelEntry::ReadWeight(std::string_view text) {
    const auto fields = SplitFields(text);
    if (fields.size() < kMinFields) {
        engine::Log::Error(kInvalidConfig);
        return std::nullopt;
    }
    return ReadNumber(fields.back());
}

std::optional<RLevelEntry> RLevelEntry::Parse(std::string_view text) {
    if (IsBlank(text)) return std::nullopt;
    const auto fields = SplitFields(text);
    if (fields.size() < kMinFields) {
        engine::Log::Error(kInvalidConfig);
        return std::nullopt;
    }
    RLevelEntry entry;
    entry.weight = ReadNumber(fields.back());
    const std::string_view head = fields.front();
    if (head == "S" || head == "G") {
        entry.form = head == "S" ? Form::Set : Form::Group;
        // Skips the mark and the weight: "S_200_201_5" gives types 200 and 201.
        for (std::size_t i = 1; i + 1 < fields.size(); ++i)
            entry.unitTypes.push_back(ReadNumber(fields[i]));
        if (entry.form == Form::Group) {
            // Cuts out what lies between the mark and the weight. "G_200_200_201_5" has 15
            // characters, so from is 2, to is 13 and the text is "200_200_201".
            const std::size_t from = head.size() + 1;
            const std::size_t to = text.size() - fields.back().size() - 1;
            entry.groupText = std::string(text.substr(from, to - from));
        }
    } else {
        entry.form = Form::Plain;
        entry.unitTypes.push_back(ReadNumber(fields[0]));
        entry.min = ReadNumber(fields[1]);
        entry.max = ReadNumber(fields[2]);
    }
    return entry;
}

std::string RLevelEntry::Check(std::string_view text) {
    const auto fields = SplitFields(text);
    if (fields.size() < kMinFields) return "'" + std::string(text) + "' has fewer than four fields";
    const bool marked = fields.front() == "S" || fields.front() == "G";
    if (!marked && fields.size() != kMinFields) {
        return "'" + std::string(text) + "' has more than four fields but no S or G mark";
    }
    // A mark is not a number, so marked entries start at the second field; messages count fields
    // from one.
    for (std::size_t i = marked ? 1 : 0; i < fields.size(); ++i) {
        if (!DecimalInteger(fields[i])) {
            return "field " + std::to_string(i + 1) + " of '" + std::string(text) +
                   "' is not a decimal integer";
        }
    }
    if (ReadNumber(fields.back()) < 0) return "'" + std::string(text) + "' has a negative weight";
    if (!marked && ReadNumber(fields[1]) > ReadNumber(fields[2])) {
        return "'" + std::string(text) + "' has a minimum above its maximum";
    }
    return {};
}

}  // namespace Ruvan
