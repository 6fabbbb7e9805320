#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// What reading a whole file found.
struct FileRead {
    enum class Status { Missing, Read, Refused };

    Status status = Status::Missing;
    std::string text;     // the whole file, when read
    std::string problem;  // why it was refused: "a folder", "larger than 8 MiB", the system's reason

    bool IsRead() const { return status == Status::Read; }
};

// Whole-file access.
//
// Reads take regular files only (a link to one is followed) and never more than a size limit, so a
// named pipe cannot block the game and an endless device cannot fill its memory.
//
// Every write is durable and atomic: a temporary file of a fresh name beside the target is created
// exclusively (never through a link), written and flushed to the disk, renamed over the target, and
// then the folder itself is flushed, so the rename survives a power cut. An interrupted write leaves
// the previous file whole.
class Files {
  public:
    // Any file the game reads (content, tools).
    static constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;
    // The files the game writes and reads back from the data folder.
    static constexpr std::size_t kMaxDataFileSize = std::size_t{8} << 20;

    static FileRead ReadFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxFileSize);
    // A file of the data folder: as ReadFile, at most kMaxDataFileSize, and an empty file is refused
    // as well, since the game never writes one.
    static FileRead ReadData(const std::filesystem::path& path);
    // The text when ReadFile read the file; nothing otherwise.
    static std::optional<std::string> Read(const std::filesystem::path& path);

    // False, with the reason logged, unless the new content is in place and flushed.
    static bool Write(const std::filesystem::path& path, std::string_view content);
    // As Write, readable and writable by the owner alone (credentials, keys).
    static bool WritePrivate(const std::filesystem::path& path, std::string_view content);
    // Removes the file and flushes its folder; false when there was nothing to remove, or (logged)
    // when the removal could not be flushed.
    static bool Delete(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    // Moves a damaged file aside as NAME.bad (replacing an older one); false when it could not.
    static bool SetAside(const std::filesystem::path& path);
    // The one rule for a data file that was refused or does not hold its record: an error naming the
    // file, the problem and what the game does instead, and the file set aside as NAME.bad, so that
    // the next write cannot destroy what it held.
    static void Damaged(const std::filesystem::path& path, std::string_view problem,
                        std::string_view instead);
    // A data file read into its record by `parse(text, problem)`, which gives the record, or nothing
    // with the problem set. A missing file gives nothing, silently; a file that is refused, or that
    // `parse` refuses, is Damaged, with `instead` saying what the game does without it.
    template <typename Parse>
    static auto ReadRecord(const std::filesystem::path& path, std::string_view instead, Parse&& parse)
        -> decltype(parse(std::string_view(), std::declval<std::string&>()));

    // Tests: the next write stops after this many bytes, as a crash would, and reports failure.
    static void FailNextWriteAfter(std::size_t bytes);

  private:
    static bool WriteWithMode(const std::filesystem::path& path, std::string_view content, unsigned mode);
};

template <typename Parse>
auto Files::ReadRecord(const std::filesystem::path& path, std::string_view instead, Parse&& parse)
    -> decltype(parse(std::string_view(), std::declval<std::string&>())) {
    const FileRead read = ReadData(path);
    if (read.status == FileRead::Status::Missing) return {};
    std::string problem = read.problem;
    if (read.IsRead()) {
        if (auto record = parse(std::string_view(read.text), problem)) return record;
        if (problem.empty()) problem = "not the record this file holds";
    }
    Damaged(path, problem, instead);
    return {};
}

}  // namespace engine
