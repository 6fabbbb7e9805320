/*
 * Turns the bytes of a save file into an in-memory JSON object and back. A path and raw bytes both
 * go through Parse, so the same rules decide what counts as a record.
 */
#include "framework/save/RCachedFile.h"

#include "engine/services/Files.h"
#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

namespace Ruvan {

RCachedFile RCachedFile::Open(const std::filesystem::path& path) {
    auto read = engine::Files::ReadRecord(path, "the save store starts empty", &RCachedFile::Parse);
    if (!read) return RCachedFile(path);
    // Parse knows no path, so the cache gets it here; Sync writes to it.
    read->SetPath(path);
    return std::move(*read);
}

std::optional<RCachedFile> RCachedFile::FromBytes(std::string_view bytes) {
    std::string problem;
    return Parse(bytes, problem);
}

std::optional<RCachedFile> RCachedFile::Parse(std::string_view bytes, std::string& problem) {
    RCachedFile file;
    // Bytes gives empty text for an empty cache, and empty text is not valid JSON, so it is
    // accepted before the parser sees it.
    if (bytes.empty()) return file;
    nlohmann::json doc = engine::JsonText::Parse(bytes, &problem);
    if (doc.is_discarded()) return std::nullopt;
    if (!doc.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    // Every value the store saves is a single one; a list or an object is no value of it.
    for (const auto& [key, value] : doc.items()) {
        if (value.is_structured()) {
            problem = "the value of " + key + " is a list or an object";
            return std::nullopt;
        }
    }
    file.values_ = std::move(doc);
    return file;
}

std::string RCachedFile::Bytes() const {
    return values_.empty() ? std::string() : values_.dump();
}

bool RCachedFile::Sync() const {
    // Unlike Bytes, an empty cache is written as {}, which Parse also reads back as empty.
    return engine::Files::Write(path_, values_.dump());
}

void RCachedFile::LogKindMismatch(const std::string& key, std::string_view wanted) {
    engine::Log::Warning("save file: the value of " + key + " is not " + std::string(wanted) +
                         "; using the default");
}

}  // namespace Ruvan
