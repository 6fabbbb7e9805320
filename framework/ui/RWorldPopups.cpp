#include "framework/ui/RWorldPopups.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMesh.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/singletons/RManagerState.h"
#include "framework/ui/RIdTable.h"
#include "framework/ui/RPopupFlights.h"

namespace Ruvan {
namespace {

constexpr float kPopupHeight = 3.0f;

// The point at share t of the way from `start` to `end`, lifted by an arc of height h.
engine::Vector3 Parabola(const engine::Vector3& start, const engine::Vector3& end, float h, float t) {
    engine::Vector3 p = start + (end - start) * t;
    p.y = start.y + (end.y - start.y) * t + 4.0f * h * (t - t * t);
    return p;
}

struct Popup {
    engine::Ref<engine::TextMesh> text;
    std::int32_t flight = -1;  // its slot in _Flights for a fly pop-up
};

// A style's template, and whether its last spawn was refused.
struct Style {
    std::string name;
    std::weak_ptr<engine::SceneObject> prefab;
    // What `prefab` holds while it has not expired: read without taking a share on every spawn.
    const engine::SceneObject* held = nullptr;
    bool refusing = false;
};

// Style names are a few letters: compared in place, without a library call per spawn.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Process-long: pop-ups outlive scene loads and runs, and ids are never reused.
struct State {
    // A battle shows and ends a hundred numbers a frame among thousands live: one flat table
    // sized for a full pool, not a node per entry.
    RIdTable<Popup> _Popups{RSpawnPool::MaxObjectCount};
    std::map<std::int32_t, engine::Sequence> _PopupSeqs;  // the pop-ups' sequences
    RPopupFlights _Flights;                               // the fly pop-ups' motion
    std::vector<Style> _Styles;
    std::size_t _lastStyle = 0;  // the entry of the style looked up last: most spawns ask for it again
    std::int32_t _CurPopupId = 0;
};
RManagerState<State> state("RWorldPopups");

// Drives the fly pop-ups of one runtime, with its tweens.
struct FlightPass {
    explicit FlightPass(engine::Runtime& runtime) {
        runtime.Stage(engine::FrameStage::AfterUpdate).Add(engine::ListenerId::Keyed(this, 0), [] {
            RWorldPopups::AdvanceFlights();
        });
    }
};

}  // namespace

const engine::SceneObject* RWorldPopups::StyleTemplate(const std::string& style, std::size_t& entry) {
    std::vector<Style>& styles = state->_Styles;
    auto found = styles.begin() + static_cast<std::ptrdiff_t>(std::min(state->_lastStyle, styles.size()));
    if (found == styles.end() || !SameName(found->name, style)) {
        found = std::find_if(styles.begin(), styles.end(),
                             [&style](const Style& s) { return SameName(s.name, style); });
        if (found == styles.end()) {
            styles.push_back(Style{style, {}, nullptr, false});
            found = std::prev(styles.end());
        }
    }
    entry = static_cast<std::size_t>(found - styles.begin());
    state->_lastStyle = entry;
    if (!found->prefab.expired()) return found->held;
    // The asset stays loaded while its template is in use; a weak hold keeps unloading as it was.
    const std::shared_ptr<engine::SceneObject> prefab = RAssetManager::LoadPrefab(style);
    found->prefab = prefab;
    found->held = prefab.get();
    return prefab.get();
}

engine::TextMesh* RWorldPopups::SpawnPopup(const std::string& info, engine::Vector3 pos,
                                           std::int32_t fontSize, const std::string& style,
                                           RSpawnPool::Life& life) {
    // No parent: the position and the rotation (none) are world values, the scale 1.
    std::size_t styleEntry = 0;
    const engine::SceneObject* prefab = StyleTemplate(style, styleEntry);
    life = RSpawnPool::SpawnLife(prefab, nullptr, true, engine::Vector3(pos.x, kPopupHeight, pos.z));
    engine::SceneObject* go = life.object;
    // By place, after the spawn: what woke in it may have shown pop-ups of new styles.
    Style* entry = &state->_Styles[styleEntry];
    if (go == nullptr) {
        // Once for a run of refusals: a full pool refuses every hit's number until one returns.
        if (!entry->refusing)
            engine::Log::Warning(
                engine::Format("RUIManager: the text pop-up {0} could not be spawned", style));
        entry->refusing = true;
        return nullptr;
    }
    entry->refusing = false;
    engine::Transform& root = go->GetTransform();
    engine::TextMesh* text =
        root.ChildCount() > 0 ? root.GetChild(0)->GetObject().GetComponent<engine::TextMesh>() : nullptr;
    if (text == nullptr) {
        engine::Log::Error(
            engine::Format("RUIManager: the first child of the text pop-up {0} has no text", style));
        RSpawnPool::Despawn(go);
        return nullptr;
    }
    text->SetText(info);
    text->SetFontSize(static_cast<float>(fontSize));
    return text;
}

std::int32_t RWorldPopups::ShowPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                     const std::string& style) {
    const std::int32_t id = state->_CurPopupId++;
    RSpawnPool::Life life;
    engine::TextMesh* text = SpawnPopup(info, pos, fontSize, style, life);
    if (text == nullptr) return id;
    state->_Popups[id] = Popup{engine::Ref<engine::TextMesh>(text)};
    engine::Transform& t = *text->GetTransform().GetParent();
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::TransformTweens::Scale(t, 1.2f, 0.2f))
        .Join(engine::TransformTweens::MoveY(t, t.GetPosition().y + 1.0f, 0.2f))
        .Append(engine::TransformTweens::Scale(t, 1.0f, 0.2f))
        .AppendInterval(1.0f);
    seq.SetTarget(t).OnComplete([id] { EndPopup(id); });
    state->_PopupSeqs[id] = seq;
    return id;
}

std::int32_t RWorldPopups::ShowFlyPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                        engine::Vector3 dir, const std::string& style) {
    const std::int32_t id = state->_CurPopupId++;
    RSpawnPool::Life life;
    engine::TextMesh* text = SpawnPopup(info, pos, fontSize, style, life);
    if (text == nullptr) return id;
    engine::Transform& t = *text->GetTransform().GetParent();
    const engine::Vector3 start = RPopupFlights::StartPosition(t);
    engine::Vector3 d = dir;
    d.x += engine::Random::Range(-0.5f, 0.5f);
    d.z += engine::Random::Range(-0.5f, 0.5f);
    d = engine::SafeNormalize(d) * engine::Random::Range(1.5f, 3.0f);
    engine::Vector3 end = start + d;
    end.y -= 2.0f;
    const float h = engine::Random::Range(1.0f, 2.0f);
    std::array<engine::Vector3, RPopupFlights::kPathPoints> path;
    constexpr std::array<float, RPopupFlights::kPathPoints> kShares = {0.12f, 0.23f, 0.31f, 0.36f, 0.44f,
                                                                       0.53f, 0.63f, 0.74f, 0.86f, 1.0f};
    for (std::size_t i = 0; i < path.size(); ++i)
        path[i] = Parabola(start, end, h, kShares[i]);
    // The frame hook of this runtime, made with the first flight.
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.Local<FlightPass>();
    engine::SceneObject& root = t.GetObject();
    // Filed once, with its flight: nothing between the spawn and here looks pop-ups up. The life
    // is the spawn's when the flight's object is the spawned one (the text's parent, unless the
    // spawn's calls moved it).
    const bool spawned = &root == life.object;
    const std::int32_t flight =
        state->_Flights.Start(id, root, spawned ? std::move(life.cell) : RSpawnPool::SpawnSerialCell(&root),
                              spawned ? life.record : nullptr, path, runtime.GetClock().frameCount);
    state->_Popups[id] = Popup{engine::Ref<engine::TextMesh>(text), flight};
    return id;
}

engine::TextMesh* RWorldPopups::LivePopup(std::int32_t id) {
    Popup* popup = state->_Popups.Find(id);
    if (popup == nullptr) return nullptr;
    // A fly pop-up lives as long as its flight: its object may have gone back to the pool, and
    // out again in another life, by other means.
    engine::TextMesh* text = popup->text.Get();
    if (text != nullptr && (popup->flight < 0 || state->_Flights.IsLive(popup->flight, id))) return text;
    // Destroyed with its scene, or no longer the pop-up's: its sequence or flight went with it.
    state->_Flights.Stop(popup->flight, id);
    state->_Popups.Erase(id);
    state->_PopupSeqs.erase(id);
    return nullptr;
}

void RWorldPopups::AdvanceFlights() {
    state->_Flights.Advance(engine::Runtime::Current().GetClock(), &RWorldPopups::EndFlight,
                            &RWorldPopups::LoseFlight);
}

void RWorldPopups::LoseFlight(std::int32_t id) {
    // The flight is released already; only a fly pop-up's entry goes.
    if (const Popup* popup = state->_Popups.Find(id); popup != nullptr && popup->flight >= 0)
        state->_Popups.Erase(id);
}

engine::TextMesh* RWorldPopups::DropPopup(std::int32_t id) {
    engine::TextMesh* text = nullptr;
    if (Popup* popup = state->_Popups.Find(id); popup != nullptr) {
        text = popup->text.Get();
        state->_Flights.Stop(popup->flight, id);
        state->_Popups.Erase(id);
    }
    if (!state->_PopupSeqs.empty()) state->_PopupSeqs.erase(id);
    return text;
}

void RWorldPopups::EndPopup(std::int32_t id) {
    if (engine::TextMesh* text = DropPopup(id); text != nullptr)
        RSpawnPool::Despawn(&text->GetTransform().GetParent()->GetObject());
}

void RWorldPopups::EndFlight(const RPopupFlights::Ended& ended) {
    engine::TextMesh* text = DropPopup(ended.id);
    if (text == nullptr) return;
    // The text's parent is the flight's object unless something moved the text: then the object
    // is known without reading the parent's transform back to it, and its life is the flight's.
    engine::Transform* parent = text->GetTransform().GetParent();
    if (parent == &ended.root.GetTransform()) {
        RSpawnPool::Despawn(&ended.root, ended.record, ended.poolSerial, ended.serial);
    } else {
        RSpawnPool::Despawn(&parent->GetObject());
    }
}

void RWorldPopups::UpdatePopup(std::int32_t id, const std::string& info, engine::Vector3 pos) {
    engine::TextMesh* text = LivePopup(id);
    if (text == nullptr) return;
    engine::Transform& t = *text->GetTransform().GetParent();
    t.SetPosition(engine::Vector3(pos.x, kPopupHeight, pos.z));
    t.SetLocalScale(engine::Vector3(1.0f));
    text->SetText(info);
    if (auto seq = state->_PopupSeqs.find(id); seq != state->_PopupSeqs.end()) seq->second.Restart();
    state->_Flights.Restart(state->_Popups[id].flight, id, engine::Runtime::Current().GetClock().frameCount);
}

void RWorldPopups::RemovePopup(std::int32_t id) {
    if (LivePopup(id) == nullptr) return;
    if (auto seq = state->_PopupSeqs.find(id); seq != state->_PopupSeqs.end()) seq->second.Kill();
    state->_Flights.Stop(state->_Popups[id].flight, id);
    EndPopup(id);
}

bool RWorldPopups::IsPopupExists(std::int32_t id) {
    return LivePopup(id) != nullptr;
}

}  // namespace Ruvan
