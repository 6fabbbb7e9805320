/*
 * Sets up, on the first Get, the surroundings that all inputs of one process share. WriteDataFile
 * empties the scratch folder before writing, so files from one input cannot affect the next. The
 * folder is removed when the static object is destroyed at normal exit; Require ends in
 * std::abort, which skips destructors and leaves it in place.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/services/DataFolder.h"
#include "engine/services/FileCalls.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

FuzzEnvironment& FuzzEnvironment::Get() {
    static FuzzEnvironment environment;
    return environment;
}

FuzzEnvironment::FuzzEnvironment() {
    // STONETOWER_FUZZ_LOG=1 shows what the readers log, to see why an input is refused.
    const char* log = std::getenv("STONETOWER_FUZZ_LOG");
    engine::Log::SetConsole(log != nullptr && *log == '1');
    engine::Random::Seed(1);
    std::string pattern = (std::filesystem::temp_directory_path() / "stonetower-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters inside pattern, which therefore holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("stonetower fuzz: cannot make a data folder");
        std::abort();
    }
    folder_ = pattern;
    engine::DataFolder::Set(folder_);
    // Flushing to the disk proves nothing here and would make every write slow.
    engine::FileCalls calls = engine::FileCalls::System();
    // Reports success at once; the other calls stay those of the system.
    calls.fsync = [](int) { return 0; };
    engine::FileCalls::Replace(std::move(calls));
}

FuzzEnvironment::~FuzzEnvironment() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

std::filesystem::path FuzzEnvironment::WriteDataFile(std::string_view name, std::string_view bytes) const {
    std::error_code ec;
    // The folder itself stays, since folder_ and engine::DataFolder keep pointing at it.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        std::filesystem::remove_all(entry.path(), ec);
    const std::filesystem::path path = folder_ / std::string(name);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void FuzzEnvironment::Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "stonetower fuzz: expectation failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
