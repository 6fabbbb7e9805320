// Runs a fuzz target's entry point once on each file it is given (folders: each file in them, in
// name order), so that the normal builds and CI replay the seeds and every regression input.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/services/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code ec;
        if (!std::filesystem::is_directory(path, ec)) {
            inputs.push_back(path);
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec))
            if (entry.is_regular_file(ec)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: no inputs\n");
        return 1;
    }
    for (const auto& input : inputs) {
        const engine::FileRead read = engine::Files::ReadFile(input);
        if (!read.IsRead()) {
            std::fprintf(stderr, "replay: cannot read %s: %s\n", input.c_str(), read.problem.c_str());
            return 1;
        }
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", input.c_str(), read.text.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(read.text.data()), read.text.size());
    }
    std::fprintf(stderr, "replay: %zu inputs, no fault\n", inputs.size());
    return 0;
}
