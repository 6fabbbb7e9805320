/*
 * Turns the ids of done events into JSON text and back; a malformed document gives no record,
 * while a bad entry costs only itself.
 */
#include "units/events/EventStatusClass.h"

#include <nlohmann/json.hpp>

#include "engine/services/JsonText.h"
#include "engine/services/Log.h"
#include "framework/save/RJsonInteger.h"

namespace Ruvan {

std::string EventStatusClass::ToJson() const {
    return nlohmann::json{{"Events", Events}}.dump();
}

std::optional<EventStatusClass> EventStatusClass::FromJson(std::string_view text, std::string_view source) {
    const nlohmann::json doc = engine::JsonText::Parse(text);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    const auto events = doc.find("Events");
    // An empty array passes and gives a record without ids, unlike a missing "Events".
    if (events == doc.end() || !events->is_array()) return std::nullopt;
    EventStatusClass record;
    for (const nlohmann::json& id : *events) {
        // From [10000, "x", 10001] the record keeps 10000 and 10001, in that order.
        const auto eid = JsonInteger<std::int32_t>(id);
        if (!eid) {
            engine::Log::Warning(std::string(source) + ": the event entry " + id.dump() +
                                 " is not an id; skipped");
            continue;
        }
        record.Events.push_back(*eid);
    }
    return record;
}

}  // namespace Ruvan
