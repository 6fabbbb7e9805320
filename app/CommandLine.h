#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the stonetower command line asks for.
struct CommandLine {
    bool headless = false;
    bool help = false;
    int frames = 0;
    double seconds = 0.0;
    std::string dataDir;
    std::string contentDir;
    std::string screenshot;
    // The scene opened first: "Game", "Splash" or "MainMenu".
    std::string firstScene = "Game";
    std::optional<std::uint64_t> seed;

    // Null with `error` set when an option is unknown or its value is not valid.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}  // namespace app
