#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "framework/assets/RAssetManifest.h"

namespace tools {

// What a check sees: the manifest and the bundles it lists, opened the way the game opens them,
// and where it reports. Every error logged while a check runs counts as a problem too.
class CheckContext {
  public:
    CheckContext(const Ruvan::RAssetManifest& manifest,
                 std::vector<std::shared_ptr<engine::AssetBundle>> bundles)
        : manifest_(manifest), bundles_(std::move(bundles)) {}

    const Ruvan::RAssetManifest& Manifest() const { return manifest_; }
    const std::vector<std::shared_ptr<engine::AssetBundle>>& Bundles() const { return bundles_; }

    // The asset in whichever bundle holds it; null when none does.
    template <typename T>
    std::shared_ptr<T> Find(std::string_view name, engine::AssetType type) const {
        for (const auto& bundle : bundles_)
            if (bundle->Contains(name, type)) return bundle->LoadAsset<T>(name, type);
        return nullptr;
    }
    bool Exists(std::string_view name, engine::AssetType type) const;
    // A problem, led by `where`, unless a template of that name with a particle system exists.
    void CheckParticle(std::string_view name, std::string_view where);

    void Problem(std::string text) { problems_.push_back(std::move(text)); }
    const std::vector<std::string>& Problems() const { return problems_; }

  private:
    const Ruvan::RAssetManifest& manifest_;
    std::vector<std::shared_ptr<engine::AssetBundle>> bundles_;
    std::vector<std::string> problems_;
};

// One check of the content. Each lives in its own file under checks/ and registers itself:
//
//   STONETOWER_CONTENT_CHECK(Templates) {
//       for (const auto& bundle : context.Bundles()) ...
//       context.Problem("...");
//   }
class ContentChecks {
  public:
    using Check = std::function<void(CheckContext&)>;
    struct Entry {
        std::string name;
        Check check;
    };

    static bool Register(std::string name, Check check);
    // In name order.
    static std::vector<Entry> All();
};

}  // namespace tools

#define STONETOWER_CONTENT_CHECK(Name)                                   \
    static void ContentCheck_##Name(::tools::CheckContext& context);     \
    [[maybe_unused]] static const bool content_check_registered_##Name = \
        ::tools::ContentChecks::Register(#Name, &ContentCheck_##Name);   \
    static void ContentCheck_##Name(::tools::CheckContext& context)
