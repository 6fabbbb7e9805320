#include "framework/save/RCachedFile.h"

#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace Ruvan {

RCachedFile RCachedFile::Open(const std::filesystem::path& path) {
    RCachedFile file(path);
    const auto text = engine::Files::Read(path);
    if (!text) return file;
    if (auto read = FromBytes(*text)) {
        read->SetPath(path);
        return std::move(*read);
    }
    engine::Log::Error("save file " + path.string() + " is damaged; starting empty");
    engine::Files::SetAside(path);
    return file;
}

std::optional<RCachedFile> RCachedFile::FromBytes(std::string_view bytes) {
    RCachedFile file;
    if (bytes.empty()) return file;
    nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    file.values_ = std::move(doc);
    return file;
}

std::string RCachedFile::Bytes() const {
    return values_.empty() ? std::string() : values_.dump();
}

bool RCachedFile::Sync() const {
    return engine::Files::Write(path_, values_.dump());
}

void RCachedFile::LogKindMismatch(const std::string& key, std::string_view wanted) {
    engine::Log::Warning("save file: the value of " + key + " is not " + std::string(wanted) +
                         "; using the default");
}

}  // namespace Ruvan
