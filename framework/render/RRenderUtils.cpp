/*
 * Spawns pooled particle effects and tracks them in two lists: those a timer returns to the pool
 * after their duration, and those that wait for an explicit despawn. The spawn overloads all end
 * in the SpawnParticle that takes a prefab pointer, which picks the list, and DespawnAllParticles
 * empties both. Frame animations are timers too, bound to their target, while the audio, animation
 * and colour calls pass their values on to the engine. Entering Loading sets up the shared colour
 * and sound table, and each status call ends by dispatching a finish signal.
 */
#include "framework/render/RRenderUtils.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/audio/AudioManager.h"
#include "engine/tween/Tweens.h"
#include "framework/assets/RAssetManager.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimerExtensions.h"
#include "framework/timers/RTimerManager.h"

namespace Ruvan {
namespace {

using engine::ParticleSystem;

// The timer is kept beside its effect so that an early return can cancel it; it is null if the
// timer manager refused the duration.
struct Recovered {
    engine::Ref<ParticleSystem> particle;
    std::shared_ptr<RTimer> timer;  // its auto-return
};

struct State {
    // Process-long: set at (Loading, Enter).
    engine::Color _WhiteTransparent = engine::kClear;
    // Looked up by the overloads that take an SFXTypeEnum; a type without an entry plays nothing.
    std::map<RRenderUtils::SFXTypeEnum, std::string> _SFXTypeDic;
    // Run state: DespawnAllParticles returns every effect at a run's end.
    std::vector<Recovered> _RecoveredParticleList;
    // Refs rather than raw pointers, so an effect destroyed elsewhere can be recognised as null
    // before it is despawned.
    std::vector<engine::Ref<ParticleSystem>> _UnrecoveredParticleList;
};
RManagerState<State> state("RRenderUtils");

// A component as what a timer is bound to.
engine::Ref<engine::Object> RefOf(engine::Component* component) {
    return engine::Ref<engine::Object>(component);
}

// Shows `sprites` on the target one per interval: the frame timer, bound to the target.
template <typename Target>
std::shared_ptr<RTimer> StartFrameAnim(Target* target, const std::vector<std::string>& sprites,
                                       float interval, bool ignoreTS, bool loop) {
    if (target == nullptr || sprites.empty() || interval <= 0.0f) return nullptr;
    const engine::Ref<Target> ref(target);
    // Held through a shared pointer because the lambda isn't mutable, and so that any copies of it
    // advance the same position.
    auto index = std::make_shared<std::size_t>(0);
    auto timer = RTimerManager::AddTimer(
        interval,
        [ref, sprites, index, loop] {
            // The target may be destroyed between two ticks, so it is tested each time before use.
            if (IsNull(ref) || *index >= sprites.size()) return;
            ref->SetSprite(sprites[*index]);
            ++*index;
            // With three sprites the index runs 0, 1, 2 and wraps from 3 to 0. Without loop the
            // repeat count of 3 ends the timer after the last sprite.
            if (loop && *index >= sprites.size()) *index = 0;
        },
        nullptr, {}, loop ? -1 : static_cast<int>(sprites.size()), ignoreTS);
    return RTimerExtensions::BindObject(std::move(timer), RefOf(target));
}

}  // namespace

// Gives a reference into the state: it reads kClear until Loading is entered, and the new colour
// from then on.
const engine::Color& RRenderUtils::WhiteTransparent() {
    return state->_WhiteTransparent;
}

int RRenderUtils::RecoveredCount() {
    return static_cast<int>(state->_RecoveredParticleList.size());
}

int RRenderUtils::UnrecoveredCount() {
    return static_cast<int>(state->_UnrecoveredParticleList.size());
}

ParticleSystem* RRenderUtils::SpawnParticle(std::string_view name, bool recover, engine::Transform* parent,
                                            bool linked, Vector3 pos, bool localPos, bool parentDirBased,
                                            Vector3 rot, bool localRot, Vector3 scale, bool localScale) {
    // A failed lookup needs no test here, since the overload below answers a null prefab with
    // null. The local keeps hold of the prefab while the spawn runs.
    const auto prefab =
        RAssetManager::LoadCustom<ParticleSystem>(name, RAssetManager::AssetTypeEnum::Prefabs);
    return SpawnParticle(prefab.get(), recover, parent, linked, pos, localPos, parentDirBased, rot, localRot,
                         scale, localScale);
}

ParticleSystem* RRenderUtils::SpawnParticle(const ParticleSystem* prefab, bool recover,
                                            engine::Transform* parent, bool linked, Vector3 pos,
                                            bool localPos, bool parentDirBased, Vector3 rot, bool localRot,
                                            Vector3 scale, bool localScale) {
    if (prefab == nullptr) return nullptr;
    ParticleSystem* particle = RSpawnPool::Spawn<ParticleSystem>(
        prefab, parent, linked, pos, localPos, parentDirBased, rot, localRot, scale, localScale);
    if (particle == nullptr) return nullptr;
    // Each effect enters just one list, which settles who returns it: its timer, or a later
    // despawn call. DespawnParticle looks only in the second list.
    if (recover) {
        Recover(particle);
    } else {
        state->_UnrecoveredParticleList.emplace_back(particle);
    }
    return particle;
}

// Expects a non-null particle, which SpawnParticle has checked; the duration is read from it
// straight away.
void RRenderUtils::Recover(ParticleSystem* particle) {
    // The callback runs long after this call, so it captures a Ref that can be tested for null
    // instead of the raw pointer.
    const engine::Ref<ParticleSystem> ref(particle);
    auto timer = RTimerManager::AddTimer(particle->main.duration, [ref] {
        // The entry goes before the despawn, so code run by the despawn no longer finds the effect
        // listed. Entries whose effect has been destroyed are swept out on the same pass.
        std::erase_if(state->_RecoveredParticleList,
                      [&](const Recovered& r) { return r.particle == ref || IsNull(r.particle); });
        if (!IsNull(ref)) RSpawnPool::Despawn(ref.Get());
    });
    // A duration the timers refuse (0 or less) is logged by them; the effect then stays listed
    // until DespawnAllParticles.
    if (timer != nullptr) RTimerExtensions::BindObject(timer, RefOf(particle));
    // Must come after the binding above, as std::move leaves the local timer pointer empty.
    state->_RecoveredParticleList.push_back(Recovered{ref, std::move(timer)});
}

ParticleSystem* RRenderUtils::SpawnParticleByPrefab(std::string_view name, bool recover,
                                                    engine::Transform* parent, bool linked, bool localPos,
                                                    bool parentDirBased, bool localRot, bool localScale) {
    const auto prefab =
        RAssetManager::LoadCustom<ParticleSystem>(name, RAssetManager::AssetTypeEnum::Prefabs);
    return SpawnParticleByPrefab(prefab.get(), recover, parent, linked, localPos, parentDirBased, localRot,
                                 localScale);
}

ParticleSystem* RRenderUtils::SpawnParticleByPrefab(const ParticleSystem* prefab, bool recover,
                                                    engine::Transform* parent, bool linked, bool localPos,
                                                    bool parentDirBased, bool localRot, bool localScale) {
    if (prefab == nullptr) return nullptr;
    // The template's local values are handed over as plain numbers and the flags pass through
    // unchanged, so with localPos false the position is still the template's local one.
    const engine::Transform& t = prefab->GetTransform();
    return SpawnParticle(prefab, recover, parent, linked, t.GetLocalPosition(), localPos, parentDirBased,
                         t.GetLocalEulerAngles(), localRot, t.GetLocalScale(), localScale);
}

void RRenderUtils::DespawnParticle(ParticleSystem* particle) {
    if (particle == nullptr) return;
    // An effect with an auto-return timer isn't in this list and is left to that timer. A second
    // call in a row for the same effect finds nothing, so it isn't returned to the pool twice.
    const auto it =
        std::find_if(state->_UnrecoveredParticleList.begin(), state->_UnrecoveredParticleList.end(),
                     [particle](const auto& r) { return r.Get() == particle; });
    if (it == state->_UnrecoveredParticleList.end()) return;
    // Unlisted before the despawn, for the same reason as in Recover: code the despawn runs must
    // not find it here.
    state->_UnrecoveredParticleList.erase(it);
    RSpawnPool::Despawn(particle);
}

void RRenderUtils::DespawnAllParticles() {
    // Taken out first: despawning may run code that spawns effects again.
    std::vector<Recovered> recovered = std::move(state->_RecoveredParticleList);
    std::vector<engine::Ref<ParticleSystem>> unrecovered = std::move(state->_UnrecoveredParticleList);
    // From here on the shared lists are empty, so effects spawned during the loops below are
    // listed afresh and survive this call.
    state->_RecoveredParticleList.clear();
    state->_UnrecoveredParticleList.clear();
    // The timer is dealt with before the effect is tested for null, so the timer of an effect that
    // has been destroyed is removed as well.
    for (auto it = recovered.rbegin(); it != recovered.rend(); ++it) {
        // The pool may hand the effect out again; its old timer must not return it then.
        if (it->timer != nullptr) RTimerManager::RemoveTimer(it->timer);
        if (!IsNull(it->particle)) RSpawnPool::Despawn(it->particle.Get());
    }
    for (auto it = unrecovered.rbegin(); it != unrecovered.rend(); ++it)
        if (!IsNull(*it)) RSpawnPool::Despawn(it->Get());
}

void RRenderUtils::SetColor(ParticleSystem* particle, const engine::Color& color) {
    if (particle != nullptr) particle->main.startColor = color;
}

void RRenderUtils::SetColorOverLifetime(ParticleSystem* particle, const engine::Color& color) {
    if (particle == nullptr) return;
    engine::Gradient& gradient = particle->colorOverLifetime.color;
    // The keys are changed in a copy; the gradient itself takes the colour only at SetKeys.
    std::vector<engine::Gradient::ColorKey> keys = gradient.ColorKeys();
    for (auto& key : keys)
        key.color = color;
    // SetKeys takes both kinds of key, so the present alpha keys are handed back as they are.
    gradient.SetKeys(std::move(keys), gradient.AlphaKeys());
}

void RRenderUtils::PlayParticle(ParticleSystem* particle) {
    if (particle == nullptr) return;
    // Rewound before playing, so an effect that has played before starts from its beginning.
    particle->SetTime(0.0f);
    particle->Play();
}

void RRenderUtils::StopParticle(ParticleSystem* particle) {
    if (particle != nullptr) particle->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
}

engine::AnimationState* RRenderUtils::PlayAnim(engine::AnimationPlayer* animation,
                                               const engine::ClipRef& clip, float normalizedFadeTime,
                                               float speed, bool playingFromBeginning) {
    if (animation == nullptr || clip == nullptr) return nullptr;
    // The fade is a share of the clip's length: 0.25 on a clip of 2 seconds fades for 0.5 seconds.
    // This local hides the file's shared state of the same name for the rest of the method.
    engine::AnimationState* state = animation->Play(clip, normalizedFadeTime * clip->GetLength());
    if (state == nullptr) return nullptr;
    // Speed and time belong to the state that Play returns, so they can only be set afterwards.
    state->SetSpeed(speed);
    if (playingFromBeginning) state->SetTime(0.0f);
    return state;
}

void RRenderUtils::PauseAnim(engine::AnimationPlayer* animation, bool pause) {
    if (animation != nullptr) animation->SetPaused(pause);
}

void RRenderUtils::EnableMusic(bool flag) {
    // The fade starts from a fixed value, whatever the volume is now: switching on drops to 0.01
    // first and then rises to 1.
    const float from = flag ? 0.01f : 1.0f;
    const float to = flag ? 1.0f : 0.01f;
    // With a null target the tween isn't tied to any component. Unscaled time lets the fade go on
    // while game time is slowed or stopped.
    engine::Tweens::To<float>(
        nullptr, [from] { return from; },
        [](const float& v) {
            engine::AudioManager::SetCategoryVolume(engine::AudioManager::kMusicCategory, v);
        },
        to, Fade_Duration)
        .SetUnscaled();
}

void RRenderUtils::EnableSFX(bool flag) {
    engine::AudioManager::SetCategoryVolume(engine::AudioManager::kSoundCategory, flag ? 1.0f : 0.01f);
}

// The two halves don't finish together: sounds switch at once, while the music takes Fade_Duration
// to reach its level.
void RRenderUtils::EnableAudio(bool flag) {
    EnableMusic(flag);
    EnableSFX(flag);
}

void RRenderUtils::PlayMusic(const std::string& name) {
    engine::AudioManager::PlayMusic(name, 1.0f);
}

// Turns the type into a name and goes on through the overload above; a type missing from the table
// leaves the current music playing.
void RRenderUtils::PlayMusic(SFXTypeEnum type) {
    if (const auto it = state->_SFXTypeDic.find(type); it != state->_SFXTypeDic.end()) PlayMusic(it->second);
}

void RRenderUtils::PlaySFX(SFXTypeEnum type) {
    if (const auto it = state->_SFXTypeDic.find(type); it != state->_SFXTypeDic.end())
        engine::AudioManager::PlaySound(it->second);
}

void RRenderUtils::StopSFX() {
    engine::AudioManager::StopCategory(engine::AudioManager::kSoundCategory);
}

std::shared_ptr<RTimer> RRenderUtils::PlayFrameAnim(engine::SpriteRenderer* target,
                                                    const std::vector<std::string>& sprites, float interval,
                                                    bool ignoreTS, bool loop) {
    // The sprite renderer and image overloads share one template, which asks of its target only
    // SetSprite and that a Ref can hold it.
    return StartFrameAnim(target, sprites, interval, ignoreTS, loop);
}

std::shared_ptr<RTimer> RRenderUtils::PlayFrameAnim(engine::SpriteRenderer* target,
                                                    const std::vector<std::string>& sprites,
                                                    const std::vector<float>& intervals, bool ignoreTS,
                                                    bool loop) {
    // The empty test must come first, as front() on an empty vector is undefined. Later intervals
    // are never read: {0.1, 0.5} shows each sprite for 0.1.
    return intervals.empty() ? nullptr : StartFrameAnim(target, sprites, intervals.front(), ignoreTS, loop);
}

std::shared_ptr<RTimer> RRenderUtils::PlayFrameAnim(engine::Image* target,
                                                    const std::vector<std::string>& sprites, float interval,
                                                    bool ignoreTS, bool loop) {
    return StartFrameAnim(target, sprites, interval, ignoreTS, loop);
}

std::shared_ptr<RTimer> RRenderUtils::PlayFrameAnim(engine::Image* target,
                                                    const std::vector<std::string>& sprites,
                                                    const std::vector<float>& intervals, bool ignoreTS,
                                                    bool loop) {
    // The same rule as for sprite renderers: an empty list gives null, and the first interval
    // serves for all sprites.
    return intervals.empty() ? nullptr : StartFrameAnim(target, sprites, intervals.front(), ignoreTS, loop);
}

void RRenderUtils::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Enter) {
        // SFXTypeEnum declares no values, so the table stays empty.
        state->_SFXTypeDic.clear();
        state->_WhiteTransparent = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    }
    // Dispatched last, so listeners that act on the Loading signal already see the new
    // WhiteTransparent. It lies outside the condition because the other phases, which need no work
    // here, must be answered too.
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

}  // namespace Ruvan
