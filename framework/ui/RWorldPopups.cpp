#include "framework/ui/RWorldPopups.h"

#include <map>
#include <vector>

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

namespace Ruvan {
namespace {

constexpr float kPopupHeight = 3.0f;

// The point at share t of the way from `start` to `end`, lifted by an arc of height h.
engine::Vector3 Parabola(const engine::Vector3& start, const engine::Vector3& end, float h, float t) {
    engine::Vector3 p = start + (end - start) * t;
    p.y = start.y + (end.y - start.y) * t + 4.0f * h * (t - t * t);
    return p;
}

// Process-long: pop-ups outlive scene loads and runs, and ids are never reused.
struct State {
    std::map<std::int32_t, engine::Ref<engine::TextMesh>> _Popups;
    std::map<std::int32_t, engine::Sequence> _PopupSeqs;
    std::int32_t _CurPopupId = 0;
};
RManagerState<State> state("RWorldPopups");

}  // namespace

engine::TextMesh* RWorldPopups::SpawnPopup(std::int32_t id, const std::string& info, engine::Vector3 pos,
                                           std::int32_t fontSize, const std::string& style) {
    // No parent: the position and the rotation (none) are world values, the scale 1.
    engine::SceneObject* go =
        RSpawnPool::Spawn(style, nullptr, true, engine::Vector3(pos.x, kPopupHeight, pos.z));
    if (go == nullptr) {
        engine::Log::Warning(engine::Format("RUIManager: the text pop-up {0} could not be spawned", style));
        return nullptr;
    }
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
    state->_Popups[id] = text;
    return text;
}

std::int32_t RWorldPopups::ShowPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                     const std::string& style) {
    const std::int32_t id = state->_CurPopupId++;
    engine::TextMesh* text = SpawnPopup(id, info, pos, fontSize, style);
    if (text == nullptr) return id;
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
    engine::TextMesh* text = SpawnPopup(id, info, pos, fontSize, style);
    if (text == nullptr) return id;
    engine::Transform& t = *text->GetTransform().GetParent();
    const engine::Vector3 start = t.GetPosition();
    engine::Vector3 d = dir;
    d.x += engine::Random::Range(-0.5f, 0.5f);
    d.z += engine::Random::Range(-0.5f, 0.5f);
    d = engine::SafeNormalize(d) * engine::Random::Range(1.5f, 3.0f);
    engine::Vector3 end = start + d;
    end.y -= 2.0f;
    const float h = engine::Random::Range(1.0f, 2.0f);
    std::vector<engine::Vector3> path;
    for (const float share : {0.12f, 0.23f, 0.31f, 0.36f, 0.44f, 0.53f, 0.63f, 0.74f, 0.86f, 1.0f})
        path.push_back(Parabola(start, end, h, share));
    engine::Sequence seq = engine::Tweens::NewSequence();
    engine::Tween shrink = engine::TransformTweens::Scale(t, 0.0f, 1.0f);
    shrink.SetEase(engine::Ease::InSine);
    engine::Tween walk =
        engine::TransformTweens::Path(t, std::move(path), 1.0f, {engine::PathType::Linear, 10, {}});
    walk.SetEase(engine::Ease::Linear);
    seq.Append(shrink).Join(walk);
    seq.SetTarget(t).OnComplete([id] { EndPopup(id); });
    state->_PopupSeqs[id] = seq;
    return id;
}

engine::TextMesh* RWorldPopups::LivePopup(std::int32_t id) {
    const auto it = state->_Popups.find(id);
    if (it == state->_Popups.end()) return nullptr;
    if (engine::TextMesh* text = it->second.Get(); text != nullptr) return text;
    // Destroyed with its scene: its sequence went with it.
    state->_Popups.erase(it);
    state->_PopupSeqs.erase(id);
    return nullptr;
}

void RWorldPopups::EndPopup(std::int32_t id) {
    engine::TextMesh* text = LivePopup(id);
    state->_Popups.erase(id);
    state->_PopupSeqs.erase(id);
    if (text != nullptr) RSpawnPool::Despawn(&text->GetTransform().GetParent()->GetObject());
}

void RWorldPopups::UpdatePopup(std::int32_t id, const std::string& info, engine::Vector3 pos) {
    engine::TextMesh* text = LivePopup(id);
    if (text == nullptr) return;
    engine::Transform& t = *text->GetTransform().GetParent();
    t.SetPosition(engine::Vector3(pos.x, kPopupHeight, pos.z));
    t.SetLocalScale(engine::Vector3(1.0f));
    text->SetText(info);
    if (auto seq = state->_PopupSeqs.find(id); seq != state->_PopupSeqs.end()) seq->second.Restart();
}

void RWorldPopups::RemovePopup(std::int32_t id) {
    if (LivePopup(id) == nullptr) return;
    if (auto seq = state->_PopupSeqs.find(id); seq != state->_PopupSeqs.end()) seq->second.Kill();
    EndPopup(id);
}

bool RWorldPopups::IsPopupExists(std::int32_t id) {
    return LivePopup(id) != nullptr;
}

}  // namespace Ruvan
