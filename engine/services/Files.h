#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file access. Every write is atomic: a temporary file beside the target is written and
// flushed, then renamed over it, so an interrupted write leaves the previous file whole.
class Files {
  public:
    static std::optional<std::string> Read(const std::filesystem::path& path);
    static bool Write(const std::filesystem::path& path, std::string_view content);
    static bool Delete(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    // Moves a damaged file aside as NAME.bad (replacing an older one); false when it could not.
    static bool SetAside(const std::filesystem::path& path);

    // Tests: the next write stops after this many bytes, as a crash would, and reports failure.
    static void FailNextWriteAfter(std::size_t bytes);
};

}  // namespace engine
