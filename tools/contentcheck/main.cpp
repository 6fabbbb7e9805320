// contentcheck [--content-dir DIR]
//
// Opens every bundle the manifest lists, in the game's load order and with the game's download
// component, then runs every check (checks/). Prints each problem and fails when there is one.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/content/AssetName.h"
#include "engine/content/BundleDownloader.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "framework/assets/RAssetManager.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

// The manifest's bundles, type by type in ascending order and each type's list in order, each
// downloaded over frames as the asset manager does.
std::vector<std::shared_ptr<engine::AssetBundle>> OpenBundles(engine::Runtime& runtime,
                                                              const Ruvan::RAssetManifest& manifest,
                                                              std::vector<std::string>& problems) {
    std::vector<std::shared_ptr<engine::AssetBundle>> bundles;
    for (const auto& [type, name] : engine::kAssetTypeNames) {
        const auto list = manifest.assetTypeABDic.find(type);
        // A type the manifest has no list for opens nothing and is no problem.
        if (list == manifest.assetTypeABDic.end()) continue;
        for (const std::string& bundleName : list->second) {
            // Both callbacks hold references to this flag and to the vectors outside, so the
            // function must stay in the loop below until one of them has run.
            bool done = false;
            engine::BundleDownloader::Current().Download(
                engine::AssetName::Lower(bundleName),
                [&](const std::shared_ptr<engine::AssetBundle>& bundle) {
                    bundles.push_back(bundle);
                    done = true;
                },
                [&](const std::string& message) {
                    problems.push_back(message);
                    done = true;
                });
            // The download moves on only while the runtime steps, here by a sixtieth of a second
            // each time. Waiting for each bundle before asking for the next keeps the result in
            // the manifest's order. A failure also sets the flag, so a bundle that cannot be
            // opened leaves its message in the problems and the rest are still opened.
            while (!done)
                runtime.Step(1.0f / 60.0f);
        }
    }
    return bundles;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The option counts only with exactly one value after it. With no arguments the content folder
    // stays as it is, and any other combination ends with the usage text and exit code 2, apart
    // from the 1 that stands for problems in the content.
    if (args.size() == 2 && args[0] == "--content-dir") {
        engine::ContentFolder::Set(args[1]);
    } else if (!args.empty()) {
        std::fprintf(stderr, "usage: contentcheck [--content-dir DIR]\n");
        return 2;
    }
    // The capture is made before the runtime, so errors logged while the runtime starts or bundles
    // load are kept for the loop near the end.
    engine::LogCapture log;
    engine::Runtime runtime;
    std::vector<std::string> problems;
    if (!engine::ContentFolder::LoadLayerNames()) problems.emplace_back("layers.json is wrong");

    int checks = 0;
    try {
        const Ruvan::RAssetManifest& manifest = Ruvan::RAssetManager::Manifest();
        // The bundles are opened before the context exists, and the checks run on those that did
        // open. One missing bundle can therefore lead to further problems from checks that look
        // for its assets.
        tools::CheckContext context(manifest, OpenBundles(runtime, manifest, problems));
        for (const auto& entry : tools::ContentChecks::All()) {
            entry.check(context);
            ++checks;
        }
        problems.insert(problems.end(), context.Problems().begin(), context.Problems().end());
    } catch (const std::exception& e) {
        // An exception from the manifest, a bundle or a check ends the checks but not the report:
        // its text joins the problems and makes the run fail.
        problems.emplace_back(e.what());
    }
    // An error that engine or game code only logged fails the run too, even when no check reported
    // anything.
    for (const auto& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error) problems.push_back(entry.text);

    for (const std::string& problem : problems)
        std::fprintf(stderr, "contentcheck: %s\n", problem.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "contentcheck: %zu problem(s) in %s\n", problems.size(),
                     engine::ContentFolder::Path().c_str());
        return 1;
    }
    std::printf("contentcheck: %d checks passed on %s\n", checks, engine::ContentFolder::Path().c_str());
    return 0;
}
