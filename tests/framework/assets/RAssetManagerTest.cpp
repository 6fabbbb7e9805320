/*
 * Exercises the asset manager from manifest to lookup. The start-up tests write small bundles and
 * a manifest, start the game manager with acknowledging listeners and step frames until the status
 * changes, checking load order, progress, timing and the quit on failure. The lookup tests skip
 * that sequence: they fill the manifest in memory, open bundles directly and ask for assets by
 * name and type. Manifest and managers are shared static state, so content has to be in place
 * before the first call that reads it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/content/BundleDownloader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "framework/assets/RAssetManager.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/status/RGameManager.h"
#include "framework/timers/RTimerManager.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TestContent.h"

namespace Ruvan {
namespace {

using Type = RAssetManager::AssetTypeEnum;

// A component that exists for these tests, with one field whose value shows that a template was
// really read.
class Effect : public engine::Component {
  public:
    float duration = 0.0f;
};

// Registers the class and its field by name, so that "Effect" and "duration" in a template's JSON
// can be resolved.
STONETOWER_COMPONENT(Effect, c) {
    c.Field("duration", &Effect::duration);
}

class RAssetManagerTest : public testing_support::FrameworkFixture {
  protected:
    void TearDown() override {
        FrameworkFixture::TearDown();
        // The hook belongs to the application, not to the fixture, and the tests' hooks capture
        // local variables, so it must not stay set for the next test.
        engine::Application::SetQuitHook(nullptr);
    }

    // A bundle per entry, listed in the manifest in this order; `files` files of 4 bytes each.
    void MakeBundles(const std::vector<std::pair<Type, std::string>>& bundles, int files = 1) {
        for (const auto& [type, name] : bundles)
            for (int i = 0; i < files; ++i) {
                const std::string ending = type == Type::Prefabs ? ".prefab.json" : ".json";
                // The type comes first, then the bundle, then the asset; file i of bundle "a" is
                // recorded as "a0", "a1" and so on, matching the file name without its ending.
                RAssetManager::RecordObjAB(type, name, name + std::to_string(i));
                // The content is a valid empty JSON object padded to 4 bytes, the size that the
                // progress test counts on.
                content_.Write(name + "/" + name + std::to_string(i) + ending, "{  }");
            }
        RAssetManager::SetCfgFinish();
        // Saved before the reset below, which drops the recorded entries; from then on the file is
        // the only source of the manifest.
        content_.WriteResource("manifest.json", RAssetManager::Manifest().ToJson().dump());
        ResetFramework();  // read back from the file, as the game does
    }

    // The game's start-up: the game manager with the asset manager's listener and six that
    // acknowledge at once and note each phase.
    void StartGame() {
        std::vector<GameStatusListener> listeners{{"RAssetManager", &RAssetManager::GameStatusChangeHandler}};
        for (int i = 0; i < 6; ++i)
            listeners.push_back({"Fake", [this, i](GameStatusEnum s, ActionStatusEnum a) {
                                     // The six fakes all hear the same change, so only the first
                                     // notes it and each phase is listed once.
                                     if (i == 0) phases_.push_back({s, a, engine::Time::GetTime()});
                                     Signals::Get<GameStatusHandleFinishSignal>().Dispatch(s, a);
                                 }});
        // The listeners are handed over before the first Instance call, so that they are in place
        // when the manager starts.
        RGameManager::SetStatusListeners(std::move(listeners));
        RGameManager::Instance();
        RAssetManager::Instance();
        RTimerManager::Instance();
    }
    // One status change as the first fake heard it, with the game time at that moment.
    struct Phase {
        GameStatusEnum status;
        ActionStatusEnum action;
        float time;
    };
    // Gives the first match, or null for a phase that was never reached, which tests use to prove
    // that the start-up stopped. The pointer goes stale when phases_ grows, so look up after the
    // last step.
    const Phase* Find(GameStatusEnum s, ActionStatusEnum a) const {
        for (const Phase& p : phases_)
            if (p.status == s && p.action == a) return &p;
        return nullptr;
    }

    testing_support::TestContent content_;
    std::vector<Phase> phases_;
};

TEST_F(RAssetManagerTest, LoadsTemplatesBeforeConfigsThenAcknowledgesAndRequestsLoading) {
    // The configs bundle is listed first on purpose: the expected order, prefabs first, can then
    // come only from the type and not from the manifest.
    MakeBundles({{Type::Configs, "configs"}, {Type::Prefabs, "prefabs"}});
    std::vector<std::string> order;
    RAssetManager::loadABAction() = [&](const std::string& name) { order.push_back(name); };
    StartGame();
    // The frame limit, 60 * 0.02 = 1.2 s, turns a stuck start-up into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 60 && RGameManager::GetCurrStatus() != GameStatusEnum::Loading; ++frame)
        Runtime().Step(0.02f);

    EXPECT_EQ(order, (std::vector<std::string>{"prefabs", "configs"}));
    ASSERT_EQ(RGameManager::GetCurrStatus(), GameStatusEnum::Loading);
    const Phase* enter = Find(GameStatusEnum::AssetsLoading, ActionStatusEnum::Enter);
    const Phase* stay = Find(GameStatusEnum::AssetsLoading, ActionStatusEnum::Stay);
    const Phase* exit = Find(GameStatusEnum::AssetsLoading, ActionStatusEnum::Exit);
    ASSERT_TRUE(enter && stay && exit);
    EXPECT_GT(stay->time, enter->time);  // the Enter phase waited for the bundles
    // Between Stay and Exit lies a wait of 0.1 s. Time moves in steps of 0.02 s, so the end may
    // come up to a frame late, and the upper limit leaves 0.03 s for that.
    EXPECT_GE(exit->time - stay->time, 0.1f - 1e-4f);
    EXPECT_LT(exit->time - stay->time, 0.1f + 0.03f);
    EXPECT_EQ(RAssetManager::GetLoadProgress(), 100);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "RAssetManager: bundle configs loaded (2 of 2)"));
}

TEST_F(RAssetManagerTest, WithoutBundlesTheChainEndsInsideTheEnterCall) {
    MakeBundles({});
    std::vector<std::pair<GameStatusEnum, ActionStatusEnum>> acks;
    const auto id = engine::ListenerId::Keyed(this, 1);
    Signals::Get<GameStatusHandleFinishSignal>().AddListener(
        id, [&](GameStatusEnum s, ActionStatusEnum a) { acks.emplace_back(s, a); });
    // The handler is called directly, with no game manager and no frame stepped, so the
    // acknowledgement can only come from within this call.
    RAssetManager::GameStatusChangeHandler(GameStatusEnum::AssetsLoading, ActionStatusEnum::Enter);
    // The listener writes to a local vector, so it is taken off the signal before the test ends.
    Signals::Get<GameStatusHandleFinishSignal>().RemoveListener(id);
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0], std::make_pair(GameStatusEnum::AssetsLoading, ActionStatusEnum::Enter));
}

TEST_F(RAssetManagerTest, ProgressCountsFinishedBundlesAndTheOneUnderWay) {
    MakeBundles({{Type::Prefabs, "a"}, {Type::Prefabs, "b"}, {Type::Configs, "c"}, {Type::Configs, "d"}}, 2);
    engine::BundleDownloader::Current().SetBytesPerFrame(4);  // one file a frame: half a bundle
    StartGame();
    // The first reading is taken before any frame, and later ones are added only when the value
    // changes, so the list does not depend on how many frames pass between two steps.
    std::vector<int> seen{RAssetManager::GetLoadProgress()};
    for (int frame = 0; frame < 100 && RGameManager::GetCurrStatus() != GameStatusEnum::Loading; ++frame) {
        Runtime().Step(0.02f);
        if (RAssetManager::GetLoadProgress() != seen.back()) seen.push_back(RAssetManager::GetLoadProgress());
    }
    // Half-way through the third of four bundles it reads 62.
    EXPECT_EQ(seen, (std::vector<int>{0, 12, 25, 37, 50, 62, 75, 87, 100}));
}

TEST_F(RAssetManagerTest, AFailedDownloadIsLoggedAndQuits) {
    // The bundle is recorded in the manifest but no folder is written for it, so its download has
    // nothing to find.
    RAssetManager::RecordObjAB(Type::Prefabs, "nowhere", "x");
    RAssetManager::SetCfgFinish();
    content_.WriteResource("manifest.json", RAssetManager::Manifest().ToJson().dump());
    ResetFramework();
    int quitCode = 0;
    engine::Application::SetQuitHook([&](int code) { quitCode = code; });
    StartGame();
    for (int frame = 0; frame < 30; ++frame)
        Runtime().Step(0.02f);
    EXPECT_NE(quitCode, 0);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Cannot download bundle \"nowhere\": no folder"));
    // The Enter phase is never acknowledged by the asset manager, so the game stays in this status
    // and Stay is not reached.
    EXPECT_EQ(RGameManager::GetCurrStatus(), GameStatusEnum::AssetsLoading);
    EXPECT_EQ(Find(GameStatusEnum::AssetsLoading, ActionStatusEnum::Stay), nullptr);
}

TEST_F(RAssetManagerTest, AMissingOrBrokenManifestRaises) {
    EXPECT_THROW(
        {
            try {
                // No manifest has been written yet. The inner catch compares the message and
                // throws again, so that the outer check still sees the exception and its type.
                RAssetManager::Manifest();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "找不到RAssetManifest文件");
                throw;
            }
        },
        std::runtime_error);
    content_.WriteResource("manifest.json", R"({"abCount": "two"})");
    // A failed read is not remembered: without a reset in between, the next call reads the new
    // file and reports the new problem.
    EXPECT_THROW(RAssetManager::Manifest(), std::runtime_error);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "manifest.json: not a JSON object with abCount"));
    // 4294967297 is 2 to the power of 32, plus 1. Cut to 32 bits it would pass as a count of 1, so
    // the range must be checked on the full number.
    for (const char* count : {"-1", "4294967297"}) {
        content_.WriteResource("manifest.json", std::string(R"({"abCount": )") + count +
                                                    R"(, "assetTypeABDic": {}, "objectABDic": {}})");
        EXPECT_THROW(RAssetManager::Manifest(), std::runtime_error);
        EXPECT_TRUE(
            log_.Contains(engine::LogLevel::Error, std::string("manifest.json: abCount: ") + count +
                                                       " is not a bundle count (an integer, 0 or more)"));
    }
}

// Without a manifest nothing can load: the game quits with an error code, as after a failed
// download, instead of waiting in its first status.
TEST_F(RAssetManagerTest, AMissingManifestQuitsAtTheStart) {
    int quitCode = 0;
    engine::Application::SetQuitHook([&](int code) { quitCode = code; });
    StartGame();
    for (int frame = 0; frame < 30; ++frame)
        Runtime().Step(0.02f);
    EXPECT_EQ(quitCode, 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "找不到RAssetManifest文件"));
    // The quit comes before the first phase is announced, unlike a failed download, which happens
    // within the Enter phase.
    EXPECT_EQ(Find(GameStatusEnum::AssetsLoading, ActionStatusEnum::Enter), nullptr);
}

// Starts from a manifest built in memory, with two bundles already open and a third recorded but
// left closed. No game manager runs, so lookups are tested apart from the loading sequence.
class RAssetManagerLookupTest : public RAssetManagerTest {
  protected:
    void SetUp() override {
        content_.Write("fx/HealOnce.prefab.json",
                       R"({"components": [{"component": "Effect", "duration": 1.5}]})");
        content_.Write("configs/Terms.csv", "Term,English\n");
        // Case differs on purpose: the bundle is recorded as "FX" and opened as "fx", and the
        // asset is recorded in lower case while its file is HealOnce.
        RAssetManager::RecordObjAB(Type::Prefabs, "FX", "healonce");
        RAssetManager::RecordObjAB(Type::Configs, "configs", "terms");
        RAssetManager::RecordObjAB(Type::Prefabs, "unopened", "faraway");
        RAssetManager::SetCfgFinish();
        engine::BundleDownloader::Current().OpenNow("fx");
        engine::BundleDownloader::Current().OpenNow("configs");
    }
    // Counts error entries only; messages of other levels do not matter here.
    bool Quiet() const { return log_.Count(engine::LogLevel::Error) == 0; }
};

TEST_F(RAssetManagerLookupTest, NamesIgnoreCaseAndParticlesAreTemplates) {
    const auto prefab = RAssetManager::LoadPrefab("HealOnce");
    ASSERT_NE(prefab, nullptr);
    // The same pointer comes back, so repeated loads share one template and a change to it would
    // be seen by everyone holding it.
    EXPECT_EQ(RAssetManager::LoadPrefab("healonce"), prefab);
    // The asset was recorded as a prefab, yet asking for it as a particle finds the same template.
    EXPECT_EQ(RAssetManager::Load<engine::SceneObject>("HEALONCE", Type::Particles), prefab);

    const auto effect = RAssetManager::LoadCustom<Effect>("HealOnce", Type::Particles);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->duration, 1.5f);
    // Both forms return the component on the shared template, not a fresh copy.
    EXPECT_EQ(RAssetManager::LoadCustomOnPrefab<Effect>("healonce"), effect);
    EXPECT_EQ(RAssetManager::LoadConfig<engine::TextAsset>("TERMS")->GetText(), "Term,English\n");
    EXPECT_TRUE(Quiet());
}

TEST_F(RAssetManagerLookupTest, FormsThatDoNotAcceptATypeReturnNothingSilently) {
    EXPECT_EQ(RAssetManager::LoadCustom<Effect>("HealOnce", Type::Configs), nullptr);
    // 99 is no value of the enum; an unknown type ends in null like the other refusals here,
    // without an error entry.
    EXPECT_EQ(RAssetManager::Load<engine::TextAsset>("terms", static_cast<Type>(99)), nullptr);
    // A name of blanks counts as no name and is turned away before any lookup could log a failure.
    EXPECT_EQ(RAssetManager::LoadPrefab("  "), nullptr);
    EXPECT_EQ(RAssetManager::LoadCustom<engine::TextAsset>("HealOnce", Type::Prefabs),
              nullptr);  // no such component
    EXPECT_TRUE(Quiet());
}

// The cases fail at different stages: name not listed, no asset of that type at all, bundle not
// open, and names refused because they look like paths.
TEST_F(RAssetManagerLookupTest, FailedLookupsAreLoggedWithTheLowerCaseNameAndType) {
    struct Case {
        std::string name;
        Type type;
        std::string first;
        std::string reason;
    };
    const Case cases[] = {
        {"NoSuchThing", Type::Prefabs, "Exception when load nosuchthing, type is Prefabs",
         "the manifest lists no asset \"nosuchthing\" of type Prefabs"},
        {"Click", Type::Sounds, "Exception when load click, type is Sounds",
         "the manifest has no asset of type Sounds"},
        {"FarAway", Type::Prefabs, "Exception when load faraway, type is Prefabs",
         "the bundle \"unopened\" is not open"},
        {"../configs/terms", Type::Configs, "Exception when load ../configs/terms, type is Configs",
         "holds a path separator"},
        {"/etc/passwd", Type::Configs, "Exception when load /etc/passwd, type is Configs", "is absolute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since the check below counts the entries of one lookup.
        log_.Clear();
        EXPECT_EQ(RAssetManager::Load<engine::TextAsset>(c.name, c.type), nullptr);
        // One failure writes exactly two entries: a headline with the name and type, compared in
        // full, and then the reason, of which only a part is compared.
        ASSERT_EQ(log_.Entries().size(), 2u);
        EXPECT_EQ(log_.Entries()[0].text, c.first);
        EXPECT_NE(log_.Entries()[1].text.find(c.reason), std::string::npos) << log_.Entries()[1].text;
    }
}

TEST_F(RAssetManagerLookupTest, ThePoolSpawnsTemplatesByName) {
    Effect* effect = RSpawnPool::Spawn<Effect>("healonce", nullptr, true, engine::Vector3(1, 0, 0));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->duration, 1.5f);
    EXPECT_EQ(effect->GetTransform().GetPosition(), engine::Vector3(1, 0, 0));
    // The pool hands out a copy, so moving it leaves the template alone.
    EXPECT_NE(effect, RAssetManager::LoadCustomOnPrefab<Effect>("HealOnce").get());
    RSpawnPool::Despawn(effect);
    // After the despawn the same object is handed out again instead of a new copy, and the other
    // spelling of the name reaches the same pool.
    EXPECT_EQ(RSpawnPool::Spawn("HealOnce"), &effect->GetObject());
    // An unknown name gives null, and the error comes from the asset lookup that the pool relies
    // on.
    EXPECT_EQ(RSpawnPool::Spawn("NoSuchThing"), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Exception when load nosuchthing, type is Prefabs"));
}

}  // namespace
}  // namespace Ruvan
