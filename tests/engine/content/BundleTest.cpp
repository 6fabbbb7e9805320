/*
 * Checks how content files become assets. A file's ending gives its category and name, a folder is
 * opened as a bundle either at once with OpenNow or over several frames with Download, and assets
 * are then looked up by name, category and class. Download does its work and calls back from
 * runtime steps, so those tests must step before they look at the result. Failures show up as null
 * results, error callbacks and logged messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/content/AssetName.h"
#include "engine/content/AssetType.h"
#include "engine/content/Assets.h"
#include "engine/content/BundleDownloader.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestContent.h"

namespace {

using engine::AssetType;

TEST(AssetFileKindTest, EndingGivesCategoryAndName) {
    struct Case {
        const char* file;
        std::optional<AssetType> type;
        const char* name;
    };
    // The longest known ending is cut off, so Player.prefab.json is the prefab "Player" and not a
    // config "Player.prefab", while a.b.txt keeps its inner dot. An unknown ending, or a file name
    // that starts with a dot, gives no kind.
    const Case cases[] = {
        {"Player.prefab.json", AssetType::Prefabs, "Player"},
        {"RUnitData.csv", AssetType::Configs, "RUnitData"},
        {"C_50000.json", AssetType::Configs, "C_50000"},
        {"Run.anim.json", AssetType::Anims, "Run"},
        {"No_Friction.mat.json", AssetType::Materials, "No_Friction"},
        {"Gold.png", AssetType::Textures, "Gold"},
        {"arrow_hit.ogg", AssetType::Sounds, "arrow_hit"},
        {"Noto.ttf", AssetType::Fonts, "Noto"},
        {"a.b.txt", AssetType::Configs, "a.b"},
        {"README.md", std::nullopt, ""},
        {".hidden.json", std::nullopt, ""},
        {".json", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto kind = engine::AssetFileKind::Of(c.file);
        ASSERT_EQ(kind.has_value(), c.type.has_value());
        // Both sides agree by now, so a kind also means that c.type holds a value to read.
        if (!kind) continue;
        EXPECT_EQ(kind->type, *c.type);
        EXPECT_EQ(kind->name, c.name);
    }
}

TEST(AssetNameTest, OnlyNamesThatStayInsideTheirFolderAreSafe) {
    for (const char* safe : {"prefabs", "Configs_2", "RUnitData", "中文", "a.b"})
        EXPECT_TRUE(engine::AssetName::IsSafe(safe)) << safe;
    // Two dots in a row are refused even in the middle of a name, as in "x..y", while the single
    // dot of "a.b" passes.
    for (const char* unsafe : {"", ".", "..", "../etc", "a/b", "a\\b", "/etc/passwd", "~root", "x..y"})
        EXPECT_FALSE(engine::AssetName::IsSafe(unsafe)) << unsafe;
    // The multi-byte characters must come through unchanged.
    EXPECT_EQ(engine::AssetName::Lower("HealOnce_中文"), "healonce_中文");
}

TEST(ContentFolderTest, TheDefaultIsTheSourceTreesContentWhereverTheProgramRuns) {
    // Needs the real content folder with its manifest.json to be present when the test runs.
    const std::filesystem::path folder = engine::ContentFolder::Default();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(std::filesystem::exists(folder / "manifest.json")) << folder;
}

class BundleDownloaderTest : public testing_support::EngineFixture {
  protected:
    engine::BundleDownloader& Downloader() { return engine::BundleDownloader::Current(); }

    testing_support::TestContent content_;
};

TEST_F(BundleDownloaderTest, ReadsOverFramesThenOpensAndCallsBack) {
    for (const char* file : {"a.json", "b.json", "c.json", "d.json"})
        content_.Write(std::string("configs/") + file, "[1, 2]");  // 6 bytes each
    // One file's worth per frame, so four files take four frames and progress goes 0.25, 0.5,
    // 0.75, 1.
    Downloader().SetBytesPerFrame(6);
    std::shared_ptr<engine::AssetBundle> opened;
    auto download = Downloader().Download(
        "configs", [&](const std::shared_ptr<engine::AssetBundle>& b) { opened = b; },
        [](const std::string& message) { FAIL() << message; });
    EXPECT_EQ(download->progress, 0.0f);  // nothing happens inside Download

    std::vector<float> seen;
    // The limit of 10 frames keeps a download that never finishes from hanging the test.
    for (int frame = 0; frame < 10 && !download->isDone; ++frame) {
        Runtime().Step(0.02f);
        seen.push_back(download->progress);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Downloader().GetOpened("configs"), opened);
    EXPECT_EQ(opened->Files().size(), 4u);
    EXPECT_TRUE(download->error.empty());
}

TEST_F(BundleDownloaderTest, FailuresReachTheErrorCallbackFromTheFrame) {
    content_.Write("real/a.json", "{}");
    // The bundle "real" exists, so "../bundles/real" is refused for its form and not because
    // nothing is there.
    const char* names[] = {"missing", "../bundles/real", "/etc", "real/.."};
    std::vector<std::string> errors;
    for (const char* name : names)
        Downloader().Download(
            name, [](const std::shared_ptr<engine::AssetBundle>&) { FAIL() << "opened"; },
            [&](const std::string& message) { errors.push_back(message); });
    // Even a name that could be refused at once is reported from a later frame, not inside
    // Download.
    EXPECT_TRUE(errors.empty());
    for (int frame = 0; frame < 6; ++frame)
        Runtime().Step(0.02f);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("Cannot download bundle \"missing\": no folder"), std::string::npos);
    EXPECT_NE(errors[1].find("holds a path separator"), std::string::npos);
    EXPECT_NE(errors[2].find("is absolute"), std::string::npos);
    EXPECT_TRUE(Downloader().Opened().empty());
}

TEST_F(BundleDownloaderTest, LinksInsideABundleAreLeftOut) {
    content_.Write("b/inside.json", "{}");
    content_.WriteResource("secret.txt", "outside");
    // The target is inside the content folder but outside the bundle, and .txt is a known ending,
    // so it is being a link that keeps the file out.
    std::filesystem::create_symlink(content_.Path() / "secret.txt", content_.Path() / "bundles/b/secret.txt");
    auto bundle = Downloader().OpenNow("b");
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->Contains("inside", AssetType::Configs));
    EXPECT_FALSE(bundle->Contains("secret", AssetType::Configs));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "is a link and is left out"));
}

TEST_F(BundleDownloaderTest, ADestroyedOwnerIsNotCalledBackAndAnOpenBundleIsReused) {
    content_.Write("b/a.json", "{}");
    engine::SceneObject* owner = World().CreateObject("Owner");
    bool called = false;
    // Both callbacks set the same flag, so neither success nor failure may reach the destroyed
    // owner.
    Downloader().Download(
        "b", [&](const auto&) { called = true; }, [&](const auto&) { called = true; }, owner);
    // Destroyed before the first step, while the download is still waiting. Only the callbacks are
    // dropped; the bundle opens all the same.
    World().DestroyImmediate(owner);
    Runtime().Step(0.02f);
    EXPECT_FALSE(called);
    auto first = Downloader().GetOpened("b");
    ASSERT_NE(first, nullptr);  // the bundle itself did open

    std::shared_ptr<engine::AssetBundle> again;
    // The folder is already open, so the callback gets the same bundle object and no second one is
    // added to the opened list.
    auto download = Downloader().Download(
        "b", [&](const auto& b) { again = b; }, nullptr);
    Runtime().Step(0.02f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(download->progress, 1.0f);
    EXPECT_EQ(Downloader().Opened().size(), 1u);
}

class BundleLookupTest : public BundleDownloaderTest {};

TEST_F(BundleLookupTest, NamesIgnoreCaseAndCategoriesAreSeparate) {
    content_.Write("mixed/Gold.prefab.json", R"({"tag": "coin"})");
    content_.Write("mixed/Gold.png", "png bytes");
    content_.Write("mixed/sub/Terms.csv", "term,en\n");
    auto bundle = Downloader().OpenNow("mixed");
    ASSERT_NE(bundle, nullptr);

    // Two files are called Gold, and the category decides between them: Textures gives the png,
    // Prefabs the JSON.
    auto text = bundle->LoadAsset<engine::TextAsset>("gold", AssetType::Textures);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "png bytes");
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("GOLD", AssetType::Prefabs)->GetText(),
              R"({"tag": "coin"})");
    // Found without a category. The subfolder shows in GetWhere but is not part of the name.
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("terms")->GetWhere(), "mixed/sub/Terms.csv");
    // Effects are templates.
    EXPECT_TRUE(bundle->Contains("Gold", AssetType::Particles));
    EXPECT_FALSE(bundle->Contains("Gold", AssetType::Sounds));
    // Particles is not listed, although Contains finds the prefab under it.
    EXPECT_EQ(bundle->Types(),
              (std::vector<AssetType>{AssetType::Textures, AssetType::Prefabs, AssetType::Configs}));
    // Loaded once, then shared.
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("terms"), bundle->LoadAsset<engine::TextAsset>("Terms"));
}

TEST_F(BundleLookupTest, AcrossBundlesTheFirstOpenedWins) {
    content_.Write("one/Shared.json", R"({"from": "one"})");
    content_.Write("two/shared.json", R"({"from": "two"})");
    content_.Write("two/Broken.json", "{");
    // The order of opening decides. Names ignore case, so Shared.json and shared.json compete and
    // the one from "one" is returned.
    Downloader().OpenNow("one");
    Downloader().OpenNow("two");
    auto json = engine::Assets::LoadJson("SHARED");
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->GetJson()["from"], "one");
    EXPECT_EQ(engine::Assets::LoadText("nothing"), nullptr);

    // Asked for twice because the failure is remembered: the second call gives null again without
    // a second log entry.
    EXPECT_EQ(engine::Assets::LoadJson("broken"), nullptr);
    EXPECT_EQ(engine::Assets::LoadJson("broken"), nullptr);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);  // a bad file is reported once
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "two/Broken.json: not valid JSON"));
}

// An asset class whose loader throws on every file.
struct Fragile {
    // The category that LoadAsset uses when the caller names none, as in the test below.
    static constexpr AssetType kAssetType = AssetType::Configs;
    static std::shared_ptr<Fragile> FromFile(const engine::AssetFile&) {
        throw std::runtime_error("bad cell");
    }
};

TEST_F(BundleLookupTest, ALoaderThatThrowsGivesNoAssetOnce) {
    content_.Write("c/Table.csv", "x");
    auto bundle = Downloader().OpenNow("c");
    // The exception does not leave LoadAsset: it becomes a null result and one error, and the
    // second call adds no other.
    EXPECT_EQ(bundle->LoadAsset<Fragile>("table"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<Fragile>("table"), nullptr);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "c/Table.csv: cannot be loaded: bad cell"));
    // The failure is remembered for Fragile alone, so the same file still loads as text.
    EXPECT_NE(bundle->LoadAsset<engine::TextAsset>("table"), nullptr);  // other classes still load
}

TEST_F(BundleLookupTest, TwoFilesOfOneNameAndCategoryKeepTheFirst) {
    // Folder and ending differ, but both files are configs and their names match once case is
    // ignored, so they collide.
    content_.Write("dup/a/Same.json", "1");
    content_.Write("dup/b/same.txt", "2");
    auto bundle = Downloader().OpenNow("dup");
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("same")->GetText(), "1");
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "b/same.txt has the same name as a/Same.json"));
}

TEST_F(BundleLookupTest, LayerNamesComeFromTheContentFolder) {
    content_.WriteResource("layers.json", R"({"8": "RUnit", "9": "RDeadUnit", "40": "Nope"})");
    // The result is false because of "40", yet the two valid entries are still applied.
    EXPECT_FALSE(engine::ContentFolder::LoadLayerNames());
    EXPECT_EQ(engine::Layers::NameToLayer("RUnit"), 8);
    EXPECT_EQ(engine::Layers::NameToLayer("RDeadUnit"), 9);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "\"40\" is not a layer number"));
    // Layer names are shared by the whole process, so they are put back for the tests that follow.
    engine::Layers::ResetNames();
}

}  // namespace
