#pragma once

#include <string>
#include <string_view>

namespace engine {

// Names of assets and bundles. Lookups ignore case: names are compared in lower case (ASCII letters
// only; other characters, Chinese ones included, are kept as they are).
class AssetName {
  public:
    static std::string Lower(std::string_view name);

    // A name that cannot leave its folder: not empty, no "/" or "\", no "..", not absolute, no NUL.
    // Bundle names become folder names and asset names stay inside their bundle, so both are checked.
    static bool IsSafe(std::string_view name);
    // Why a name is not safe, for the logged error; empty for a safe name.
    static std::string Problem(std::string_view name);
};

}  // namespace engine
