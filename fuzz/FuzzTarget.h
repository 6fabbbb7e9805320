#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// One fuzz target: a reader of content or data fed the bytes of one file.
//
//   STONETOWER_FUZZ_TARGET(input) { engine::AnimationLoader::ParseClipText("Clip", input); }
//
// The body runs once per input, with the log quiet and a scratch data folder (FuzzEnvironment).
// It crashes (or trips a sanitizer) only on a fault; a refused input is no fault.
#define STONETOWER_FUZZ_TARGET(input)                                                     \
    static void StonetowerFuzzInput(std::string_view input);                              \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {   \
        fuzz::FuzzEnvironment::Get();                                                     \
        StonetowerFuzzInput(std::string_view(reinterpret_cast<const char*>(data), size)); \
        return 0;                                                                         \
    }                                                                                     \
    static void StonetowerFuzzInput(std::string_view input)

namespace fuzz {

// What every target shares, made on the first input: the log off the console (unless
// STONETOWER_FUZZ_LOG is 1), the random source seeded, a data folder of its own, removed when the
// program ends, and writes that are not flushed to the disk.
class FuzzEnvironment {
  public:
    static FuzzEnvironment& Get();

    const std::filesystem::path& DataFolder() const { return folder_; }
    // The bytes as the file `name` in the data folder, with nothing left of earlier inputs beside
    // it (NAME.bad and the like).
    std::filesystem::path WriteDataFile(std::string_view name, std::string_view bytes) const;

    // Stops the program with a message when an expectation about a reader's result fails: a wrong
    // result is a fault as much as a crash is.
    static void Require(bool condition, const char* what);

  private:
    FuzzEnvironment();
    ~FuzzEnvironment();

    std::filesystem::path folder_;
};

}  // namespace fuzz
