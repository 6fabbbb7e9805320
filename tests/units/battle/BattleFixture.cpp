/*
 * Builds the world that the battle tests run in and gives them handles to it. SetUp copies the
 * content, adds the probe units, then loads tables, events and UI; SetUpRun starts a run on top of
 * that, and EnterBattle switches it to fighting. Probes made afterwards write the calls they get
 * to one shared log, which the tests compare with the expected order.
 */
#include "tests/units/battle/BattleFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentFolder.h"
#include "engine/ui/Image.h"
#include "framework/render/BlackCamera.h"
#include "framework/status/RGameManager.h"
#include "framework/ui/RUIBase.h"
#include "hero/player/RPlayer.h"
#include "npcs/tower/StoneTower.h"

namespace unit_test {

// A function-local static outlives each fixture, so lines from an earlier test stay until SetUp
// clears them.
std::vector<std::string>& ProbeLog() {
    static std::vector<std::string> log;
    return log;
}

void ProbeUnit::RUnitUpdate() {
    // Logged before the action runs, so a unit made by the action can only log after this line.
    ProbeLog().push_back(label + " update");
    if (onNextUpdate) {
        // Moved out and emptied before the call: the action runs once, and may set a new
        // onNextUpdate without it being wiped afterwards.
        const std::function<void()> act = std::move(onNextUpdate);
        onNextUpdate = nullptr;
        act();
    }
}

void ProbeUnit::RDeadUnitUpdate() {
    ProbeLog().push_back(label + " dead");
}

void ProbeUnit::RUnitFixedUpdate() {
    ProbeLog().push_back(label + " fixed");
}

STONETOWER_COMPONENT(ProbeUnit, c) {
    c.Base<Ruvan::RNPC>();
}

namespace {

// The component name must match the one registered above. The capsule's centre at 0.8 is half its
// height of 1.6, which puts its lower end at the unit's origin.
constexpr const char* kProbeTemplate = R"({
  "name": "Probe",
  "layer": "RUnit",
  "components": [
    {"component": "ProbeUnit"},
    {"component": "CapsuleCollider", "radius": 0.4, "height": 1.6, "center": [0, 0.8, 0]},
    {"component": "Rigidbody", "mass": 30, "useGravity": false, "constraints": 116}
  ]
})";

}  // namespace

void BattleFixture::SetUp() {
    // A test that starts the process again keeps the content it copied.
    if (!content_) {
        // Read before content_ is filled, so the copy's source is the folder in use until then.
        const std::filesystem::path real = engine::ContentFolder::Path();
        content_.emplace();
        std::filesystem::copy(
            real, content_->Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        {
            // Append mode keeps the existing rows, and the inner scope closes the stream so both
            // new rows are written before FillTables runs.
            std::ofstream rows(content_->Path() / "bundles/configs_tables/RUnitData.csv", std::ios::app);
            // The rows differ in id, in the fourth field (2 for the boss) and in health, 10
            // against 50. Two bosses, one set to 20, thus give a bar of 50 + 20 = 70 out of 100.
            rows << "90001,Probe,0,0,0|0|0|0|0|0|0|0,10,0,0,0,4,0,1,30,0,0,0,0,0,0\n"
                 << "90002,Probe,0,2,0|0|0|0|0|0|0|0,50,0,0,0,4,0,1,30,0,0,0,0,0,0\n";
        }
        content_->Write("prefabs_units/Probe.prefab.json", kProbeTemplate);
    }
    // The layers before loading, as at start-up: the physics settings name them.
    ASSERT_TRUE(engine::ContentFolder::LoadLayerNames());
    RegistryFixture::SetUp();
    engine::SceneObject* cover = World().CreateObject("Cover");
    cover->AddComponent<engine::Image>();
    cover->AddComponent<Ruvan::BlackCamera>();
    Ruvan::RDataSaver::FillTables();
    gameEvents_ = World().CreateObject("GameEventManager")->AddComponent<Ruvan::GameEventManager>();
    gameEvents_->Load();
    // A player who has seen the joystick guide: its pause would hold every run's start.
    gameEvents_->SetDone(Manager::kTutorialJoystick);
    Ruvan::RUIManager::OpenUI(Ruvan::RUIManager::UINameEnum::UIGamingPage);
    Ruvan::RUIManager::OpenUI(Ruvan::RUIManager::UINameEnum::UIGamingMessageBar);
    // Shared with Analytics, so the tests can read the recorded events through events_.
    events_ = std::make_shared<engine::AnalyticsRecordingSink>();
    engine::Analytics::SetSink(events_);
    engine::Analytics::SetConsentCheck([] { return true; });
    Manager::_isTrackingEnabled() = true;
    ProbeLog().clear();
}

void BattleFixture::SetUpRun() {
    Manager::Instance();
    // The handler is called directly with the loading status; the store status is set only after
    // it has run.
    Manager::GameStatusChangeHandler(Ruvan::GameStatusEnum::GameLoading, Ruvan::ActionStatusEnum::Stay);
    Ruvan::RGameManager::SetCurrStatus(Ruvan::GameStatusEnum::Store);
    log_.Clear();
}

// Spawns nothing: with no enemy listed or scheduled and no drop pending, the next manager update
// clears the wave. Add a probe enemy to keep the battle going. Equal numbers, such as (2, 2), make
// it the last wave.
void BattleFixture::EnterBattle(int wave, int waves) {
    Ruvan::RGameManager::SetCurrStatus(Ruvan::GameStatusEnum::Gaming);
    Manager::ThisWaveNum() = wave;
    Manager::NumWavesInLevel() = waves;
    Manager::isInBattle() = true;
    Manager::HidePlayerNpc(false);
}

// Null if the manager creates no unit. The type must be one whose prefab carries a ProbeUnit,
// since the component is used unchecked.
ProbeUnit* BattleFixture::Probe(Clan clan, const std::string& label, int type) {
    engine::SceneObject* go = Manager::CreateNPC(clan, type, Vector3(0, 0, 20));
    if (go == nullptr) return nullptr;
    auto* probe = go->GetComponent<ProbeUnit>();
    probe->label = label;
    return probe;
}

Ruvan::RPlayer* BattleFixture::Hero() {
    return dynamic_cast<Ruvan::RPlayer*>(Manager::RPlayerObj().Get());
}

Ruvan::StoneTower* BattleFixture::Tower() {
    return Manager::StoneTower().Get();
}

std::vector<std::string> BattleFixture::EventNames() const {
    std::vector<std::string> names;
    for (const engine::AnalyticsEvent& event : events_->events)
        names.push_back(event.name);
    return names;
}

int BattleFixture::CountEvents(const std::string& name) const {
    int count = 0;
    for (const engine::AnalyticsEvent& event : events_->events)
        count += event.name == name ? 1 : 0;
    return count;
}

// A screen that GetUI does not find counts as not shown.
bool BattleFixture::IsShown(Ruvan::RUIManager::UINameEnum name) {
    const auto* screen = Ruvan::RUIManager::GetUI<Ruvan::RUIBase>(name);
    return screen != nullptr && screen->isOnScreen;
}

// Counts every entry, so a screen stacked twice gives 2; references whose screen is gone are
// skipped.
int BattleFixture::OnStack(Ruvan::RUIManager::UINameEnum name) {
    int count = 0;
    for (const engine::Ref<Ruvan::RUIBase>& screen : Ruvan::RUIManager::GetPopStack())
        if (const Ruvan::RUIBase* s = screen.Get(); s != nullptr && s->Name == name) ++count;
    return count;
}

}  // namespace unit_test
