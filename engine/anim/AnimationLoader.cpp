/*
 * Turns JSON text into clips and masks, checking each field strictly. The text is parsed first,
 * then the description is read field by field into local values, and the object is made only when
 * nothing was reported. One problem collector is passed through the checks of a description; it
 * keeps the first problem, which is logged once at the end, and the caller gets null.
 */
#include "engine/anim/AnimationLoader.h"

#include <cstdint>
#include <optional>

#include "engine/services/Format.h"
#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Collects the first problem of a description, with the field it is in.
class Problems {
  public:
    // The kind is kept as a bare pointer, so it must outlive this object; the callers here pass
    // string literals.
    Problems(const char* kind, const std::string& asset, const std::string& where)
        : kind_(kind),
          asset_(where.empty() ? Format("\"{0}\"", asset) : Format("\"{0}\" ({1})", asset, where)) {}

    bool Failed() const { return !text_.empty(); }
    // Later reports are dropped, so a parser may go on checking after a failure without hiding the
    // first cause. A bad loop flag in a clip "run" with no known file reads: Clip "run": field
    // "loop" must be true or false.
    void Report(const std::string& field, const std::string& problem) {
        if (Failed()) return;
        text_ = field.empty() ? Format("{0} {1}: {2}", kind_, asset_, problem)
                              : Format("{0} {1}: field \"{2}\" {3}", kind_, asset_, field, problem);
    }
    // Logs and returns true when something was reported.
    bool LogIfFailed() const {
        if (Failed()) Log::Error(text_);
        return Failed();
    }

  private:
    const char* kind_;
    std::string asset_;  // quoted, with the file when known
    std::string text_;
};

// Expects an object, since items() on an array would give indices as keys. The prefix places the
// key in the message: "events[2]." and an unknown "tiem" give "events[2].tiem". Callers may ignore
// the result and ask the collector instead.
bool OnlyKnownFields(const json& object, std::initializer_list<const char*> known, const std::string& prefix,
                     Problems& problems) {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (const char* k : known)
            found = found || key == k;
        if (!found) {
            problems.Report(prefix + key, "is not a field of this description");
            return false;
        }
    }
    return true;
}

std::optional<json> ParseText(const char* kind, const std::string& asset, std::string_view text,
                              const std::string& where) {
    std::string problem;
    json parsed = JsonText::Parse(text, &problem);
    if (parsed.is_discarded()) {
        // The field checks are not reached for broken text, so this failure gets a collector of
        // its own and is logged here.
        Problems problems(kind, asset, where);
        problems.Report("", "the text is not valid JSON: " + problem);
        problems.LogIfFailed();
        return std::nullopt;
    }
    return parsed;
}

std::optional<ClipEvent> ParseEvent(const json& e, const std::string& field, float length,
                                    Problems& problems) {
    if (!e.is_object()) {
        problems.Report(field, "is not an object");
        return std::nullopt;
    }
    if (!OnlyKnownFields(e, {"time", "operation", "argument"}, field + ".", problems)) return std::nullopt;
    ClipEvent event;
    const auto time = e.find("time");
    if (time == e.end() || !time->is_number()) {
        problems.Report(field + ".time", "must be a number");
        return std::nullopt;
    }
    event.time = time->get<float>();
    // Both ends are allowed: in a clip of length 2 an event may sit at 0 or at 2. The length was
    // read as a float too, so the same number written in both places compares equal.
    if (event.time < 0.0f || event.time > length) {
        problems.Report(field + ".time", Format("is {0}, outside the clip (0 to {1})", event.time, length));
        return std::nullopt;
    }
    const auto operation = e.find("operation");
    if (operation == e.end() || !operation->is_string() || operation->get<std::string>().empty()) {
        problems.Report(field + ".operation", "must name an operation");
        return std::nullopt;
    }
    event.operation = operation->get<std::string>();
    // Without this field the argument stays empty (monostate). An explicit null counts as given
    // and is refused below.
    if (const auto argument = e.find("argument"); argument != e.end()) {
        // Integers must be tested before numbers, because is_number() is true for them as well: 3
        // is kept as an int, 3.0 as a float.
        if (argument->is_number_integer()) {
            // The parser stores non-negative integers as unsigned and negative ones as signed, so
            // each kind is compared in its own type. 3000000000 is above 2147483647 and is refused
            // here; get<int>() would convert it without an error.
            const bool fits = argument->is_number_unsigned()
                                  ? argument->get<std::uint64_t>() <= std::uint64_t{INT32_MAX}
                                  : argument->get<std::int64_t>() >= INT32_MIN &&
                                        argument->get<std::int64_t>() <= INT32_MAX;
            if (!fits) {
                problems.Report(field + ".argument", "is an integer beyond 32 bits");
                return std::nullopt;
            }
            event.argument = argument->get<int>();
        } else if (argument->is_number()) {
            event.argument = argument->get<float>();
        } else if (argument->is_string()) {
            event.argument = argument->get<std::string>();
        } else {
            problems.Report(field + ".argument", "must be an integer, a number or a text");
            return std::nullopt;
        }
    }
    return event;
}

}  // namespace

ClipRef AnimationLoader::ParseClip(const std::string& assetName, const json& description,
                                   const std::string& where) {
    Problems problems("Clip", assetName, where);
    if (!description.is_object()) {
        problems.Report("", "the description is not a JSON object");
        problems.LogIfFailed();
        return nullptr;
    }
    // The result is not needed: a stray field is held in the collector, which skips the events and
    // ends in null below.
    OnlyKnownFields(description, {"name", "length", "loop", "events"}, "", problems);
    std::string name = assetName;
    // The asset's name is only the default; a name in the description replaces it, but an empty
    // one is an error.
    if (const auto n = description.find("name"); n != description.end()) {
        if (n->is_string() && !n->get<std::string>().empty())
            name = n->get<std::string>();
        else
            problems.Report("name", "must be a text");
    }
    float length = 0.0f;
    const auto l = description.find("length");
    // The type is tested before the value is read, because get<float>() throws on a text or a
    // list.
    if (l == description.end() || !l->is_number() || l->get<float>() < 0.0f)
        problems.Report("length", "must be a number of seconds, 0 or more");
    else
        length = l->get<float>();
    bool loop = false;
    if (const auto lp = description.find("loop"); lp != description.end()) {
        if (lp->is_boolean())
            loop = lp->get<bool>();
        else
            problems.Report("loop", "must be true or false");
    }
    std::vector<ClipEvent> events;
    // Events come after the length because each time is checked against it, and they are skipped
    // once anything has failed.
    if (const auto list = description.find("events"); list != description.end() && !problems.Failed()) {
        if (!list->is_array()) problems.Report("events", "must be a list");
        // is_array() is tested again because the report above does not leave the block, and
        // indexing another JSON type by number would fail.
        for (std::size_t i = 0; list->is_array() && i < list->size() && !problems.Failed(); ++i) {
            if (auto event = ParseEvent((*list)[i], Format("events[{0}]", i), length, problems))
                events.push_back(std::move(*event));
        }
    }
    if (problems.LogIfFailed()) return nullptr;
    // Events may stand in any order in the description; the clip's constructor sorts them.
    return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(events));
}

ClipRef AnimationLoader::ParseClipText(const std::string& assetName, std::string_view text,
                                       const std::string& where) {
    // An empty result has already been logged, so null is returned without a second message.
    const auto parsed = ParseText("Clip", assetName, text, where);
    return parsed ? ParseClip(assetName, *parsed, where) : nullptr;
}

MaskRef AnimationLoader::ParseMask(const std::string& assetName, const json& description,
                                   const std::string& where) {
    Problems problems("Mask", assetName, where);
    if (!description.is_object()) {
        problems.Report("", "the description is not a JSON object");
        problems.LogIfFailed();
        return nullptr;
    }
    // A mask takes its name from the asset alone, so a "name" field is reported as unknown here.
    OnlyKnownFields(description, {"parts"}, "", problems);
    std::vector<std::string> parts;
    const auto list = description.find("parts");
    if (list == description.end() || !list->is_array())
        problems.Report("parts", "must be a list of part paths");
    // Failed() has to come first: when "parts" is missing, list is the end iterator and must not
    // be dereferenced. An empty list passes and gives a mask with no parts.
    for (std::size_t i = 0; !problems.Failed() && i < list->size(); ++i) {
        if (!(*list)[i].is_string())
            problems.Report(Format("parts[{0}]", i), "must be a text");
        else
            parts.push_back((*list)[i].get<std::string>());
    }
    if (problems.LogIfFailed()) return nullptr;
    return std::make_shared<AnimationMask>(assetName, std::move(parts));
}

MaskRef AnimationLoader::ParseMaskText(const std::string& assetName, std::string_view text,
                                       const std::string& where) {
    const auto parsed = ParseText("Mask", assetName, text, where);
    return parsed ? ParseMask(assetName, *parsed, where) : nullptr;
}

}  // namespace engine
