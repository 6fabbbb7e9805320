// manifest_writer CONTENT_DIR [--check]
//
// Writes CONTENT_DIR/manifest.json from the bundle folders under CONTENT_DIR/bundles; with --check
// it writes nothing and fails when the manifest there is not the one it would write.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/core/Runtime.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "framework/assets/RAssetManifest.h"
#include "tools/manifest/ManifestBuilder.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "--check")) {
        std::fprintf(stderr, "usage: manifest_writer CONTENT_DIR [--check]\n");
        return 2;
    }
    const bool check = args.size() == 2;
    // The builder reads its bundles from the current content folder, so this has to come before
    // the build.
    engine::ContentFolder::Set(args[0]);
    engine::LogCapture log;
    engine::Runtime runtime;

    std::vector<std::string> errors;
    const auto manifest = tools::ManifestBuilder::Build(errors);
    // The builder can return a manifest although the engine logged an error while opening bundles.
    // Adding those entries to the errors keeps such a manifest from being written or reported as
    // current.
    for (const auto& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error) errors.push_back(entry.text);
    if (!manifest || !errors.empty()) {
        for (const std::string& error : errors)
            std::fprintf(stderr, "manifest_writer: %s\n", error.c_str());
        return 1;
    }
    const std::string text = tools::ManifestBuilder::Text(*manifest);
    const auto path = engine::ContentFolder::Path() / Ruvan::RAssetManifest::kFileName;
    if (check) {
        // The whole text is compared, so a difference in indentation or in the final newline
        // counts as out of date, just as a changed entry does.
        if (engine::Files::Read(path) != text) {
            std::fprintf(stderr,
                         "manifest_writer: %s is out of date with the bundle folders; "
                         "run: manifest_writer %s\n",
                         path.c_str(), args[0].c_str());
            // Exit code 1 covers both a stale manifest and failed builds or writes; 2 is kept for
            // wrong arguments.
            return 1;
        }
        std::printf("manifest_writer: %s is current (%d bundle entries)\n", path.c_str(), manifest->abCount);
        return 0;
    }
    if (!engine::Files::Write(path, text)) return 1;
    std::printf("manifest_writer: wrote %s (%d bundle entries)\n", path.c_str(), manifest->abCount);
    return 0;
}
