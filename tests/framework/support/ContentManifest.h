#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/manifest/ManifestBuilder.h"

namespace testing_support {

// Opens every bundle of the current content folder and gives the asset manager their manifest, as
// the game has the one it reads at start-up. Tests using it link manifest_builder.
inline testing::AssertionResult UseContentManifest() {
    std::vector<std::string> errors;
    if (tools::ManifestBuilder::Build(errors)) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    for (const std::string& error : errors)
        failure << error << "\n";
    return failure;
}

}  // namespace testing_support
