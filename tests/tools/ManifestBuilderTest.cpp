/*
 * Writes small bundle folders into a temporary content folder, builds a manifest from them and
 * checks either the lists and lookups in it or the errors collected in `errors_`. Assets are
 * looked up by type and lower-case name, which gives the bundle that holds them.
 */
#include <gtest/gtest.h>

#include "framework/assets/RAssetManager.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TestContent.h"
#include "tools/manifest/ManifestBuilder.h"

namespace {

using engine::AssetType;

class ManifestBuilderTest : public testing_support::FrameworkFixture {
  protected:
    // Built after the base fixture and destroyed before it, so the content folder is swapped only
    // within the base's lifetime.
    testing_support::TestContent content_;
    std::vector<std::string> errors_;
};

TEST_F(ManifestBuilderTest, ListsBundlesByTypeInNameOrderAndAssetsInLowerCase) {
    content_.Write("prefabs_units/Player.prefab.json", "{}");
    content_.Write("prefabs_fx/HealOnce.prefab.json", "{}");
    content_.Write("configs/RUnitData.csv", "");
    content_.Write("configs/sub/C_50000.json", "[]");
    content_.Write("configs/README.md", "not an asset");
    content_.Write("mixed/Gold.png", "");
    content_.Write("mixed/Gold.prefab.json", "{}");
    const auto manifest = tools::ManifestBuilder::Build(errors_);
    // The message is evaluated only on failure, and front() then needs Build to have left at least
    // one error.
    ASSERT_TRUE(manifest) << errors_.front();
    using List = std::vector<std::string>;
    EXPECT_EQ(manifest->assetTypeABDic.at(AssetType::Prefabs),
              (List{"mixed", "prefabs_fx", "prefabs_units"}));
    EXPECT_EQ(manifest->assetTypeABDic.at(AssetType::Configs), (List{"configs"}));
    EXPECT_EQ(manifest->assetTypeABDic.at(AssetType::Textures), (List{"mixed"}));
    // Three bundles with prefabs, one with configs and one with textures make 5, from four
    // folders.
    EXPECT_EQ(manifest->abCount, 5);  // "mixed" counts under two types
    EXPECT_EQ(manifest->objectABDic.at(AssetType::Prefabs).at("healonce"), "prefabs_fx");
    // The key has lost the subfolder "sub" and the extension, so assets in different subfolders
    // share one set of names.
    EXPECT_EQ(manifest->objectABDic.at(AssetType::Configs).at("c_50000"), "configs");
    // Three files lie under "configs", but README.md is not listed.
    EXPECT_EQ(manifest->objectABDic.at(AssetType::Configs).size(), 2u);

    // The text round-trips through the reader the game uses.
    std::string error;
    const auto back = Ruvan::RAssetManifest::FromJson(tools::ManifestBuilder::Text(*manifest), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->objectABDic, manifest->objectABDic);
    EXPECT_EQ(back->assetTypeABDic, manifest->assetTypeABDic);
    EXPECT_EQ(back->abCount, 5);
}

TEST_F(ManifestBuilderTest, RefusesOneAssetInTwoBundlesAndUpperCaseBundles) {
    content_.Write("a/Coin.prefab.json", "{}");
    // Differs from the first only in case, and the lower-case keys make the two clash.
    content_.Write("b/coin.prefab.json", "{}");
    content_.Write("Upper/x.json", "{}");
    EXPECT_FALSE(tools::ManifestBuilder::Build(errors_));
    // Both faults come out of one Build, which therefore does not stop at the first. The count is
    // asserted before the entries are indexed.
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_EQ(errors_[0], "bundle folder \"Upper\" must be lower case");
    EXPECT_EQ(errors_[1], "bundles a and b both hold Prefabs \"coin\"");
}

}  // namespace
