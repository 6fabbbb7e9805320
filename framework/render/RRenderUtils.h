#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "framework/status/GameStatusEnum.h"
#include "framework/timers/RTimer.h"

namespace Ruvan {

// The framework's presentation utilities: particle effects spawned by name through the object pool
// (returned to it by themselves after their duration, or kept until their owner despawns them),
// returning them all at once, particle colours, and audio, animation and sprite frame-animation
// conveniences. The placement arguments are RTransform's (and RSpawnPool's).
class RRenderUtils {
  public:
    using Vector3 = engine::Vector3;
    using ParticleSystem = engine::ParticleSystem;

    static constexpr float Fade_Duration = 0.5f;

    // The sound types; none are declared, so the operations taking one have nothing to look up.
    enum class SFXTypeEnum {};

    // (1, 1, 1, 0) from the Loading phase on.
    static const engine::Color& WhiteTransparent();

    // --- particles ------------------------------------------------------------------------------

    // The effect template of that name (Prefabs), spawned through the pool; null when the name is
    // not found (the lookup logs it) or the pool is full. With `recover` it returns to the pool by
    // itself after its main duration of game time; otherwise it stays until DespawnParticle or
    // DespawnAllParticles.
    static ParticleSystem* SpawnParticle(std::string_view name, bool recover,
                                         engine::Transform* parent = nullptr, bool linked = true,
                                         Vector3 pos = Vector3(0.0f), bool localPos = true,
                                         bool parentDirBased = true, Vector3 rot = Vector3(0.0f),
                                         bool localRot = true, Vector3 scale = Vector3(0.0f),
                                         bool localScale = true);
    static ParticleSystem* SpawnParticle(const ParticleSystem* prefab, bool recover,
                                         engine::Transform* parent = nullptr, bool linked = true,
                                         Vector3 pos = Vector3(0.0f), bool localPos = true,
                                         bool parentDirBased = true, Vector3 rot = Vector3(0.0f),
                                         bool localRot = true, Vector3 scale = Vector3(0.0f),
                                         bool localScale = true);
    // With the template's own local position, rotation and scale.
    static ParticleSystem* SpawnParticleByPrefab(std::string_view name, bool recover,
                                                 engine::Transform* parent = nullptr, bool linked = true,
                                                 bool localPos = true, bool parentDirBased = true,
                                                 bool localRot = true, bool localScale = true);
    static ParticleSystem* SpawnParticleByPrefab(const ParticleSystem* prefab, bool recover,
                                                 engine::Transform* parent = nullptr, bool linked = true,
                                                 bool localPos = true, bool parentDirBased = true,
                                                 bool localRot = true, bool localScale = true);

    // Returns an effect spawned without `recover`; anything else is left alone.
    static void DespawnParticle(ParticleSystem* particle);
    // Returns every effect spawned here, auto-returning ones first, each list from its last entry,
    // and stops the auto-return timers of those effects.
    static void DespawnAllParticles();

    // The start colour (a constant colour).
    static void SetColor(ParticleSystem* particle, const engine::Color& color);
    // Every colour key of the colour-over-lifetime gradient takes the colour; times and alpha stay.
    static void SetColorOverLifetime(ParticleSystem* particle, const engine::Color& color);
    // Time back to 0, then play.
    static void PlayParticle(ParticleSystem* particle);
    // Stop and clear its particles.
    static void StopParticle(ParticleSystem* particle);

    // --- animation ------------------------------------------------------------------------------

    // Plays the clip with a cross-fade of normalizedFadeTime times its length at `speed`, from
    // time 0 when asked; the clip's state, or null for a missing player or clip.
    static engine::AnimationState* PlayAnim(engine::AnimationPlayer* animation, const engine::ClipRef& clip,
                                            float normalizedFadeTime, float speed, bool playingFromBeginning);
    static void PauseAnim(engine::AnimationPlayer* animation, bool pause);

    // --- audio ----------------------------------------------------------------------------------

    // The "Music" volume tweens from 0.01 up to 1 (or down) over Fade_Duration of real time.
    static void EnableMusic(bool flag);
    // The "SFX" volume is 1 or 0.01.
    static void EnableSFX(bool flag);
    static void EnableAudio(bool flag);
    static void PlayMusic(const std::string& name);
    static void PlayMusic(SFXTypeEnum type);
    static void PlaySFX(SFXTypeEnum type);
    static void StopSFX();

    // --- sprite frame animations ----------------------------------------------------------------

    // Shows the frames (sprite names) one after another, one per interval (of a list, the first is
    // used for every frame), on real time with `ignoreTS`; the first frame after one interval.
    // Without `loop` it stops after the last frame; with it, it wraps for ever. The timer is bound to
    // the target. Null for a missing target, no frames, or an interval of 0 or less.
    static std::shared_ptr<RTimer> PlayFrameAnim(engine::SpriteRenderer* target,
                                                 const std::vector<std::string>& sprites, float interval,
                                                 bool ignoreTS = false, bool loop = false);
    static std::shared_ptr<RTimer> PlayFrameAnim(engine::SpriteRenderer* target,
                                                 const std::vector<std::string>& sprites,
                                                 const std::vector<float>& intervals, bool ignoreTS = false,
                                                 bool loop = false);
    static std::shared_ptr<RTimer> PlayFrameAnim(engine::Image* target,
                                                 const std::vector<std::string>& sprites, float interval,
                                                 bool ignoreTS = false, bool loop = false);
    static std::shared_ptr<RTimer> PlayFrameAnim(engine::Image* target,
                                                 const std::vector<std::string>& sprites,
                                                 const std::vector<float>& intervals, bool ignoreTS = false,
                                                 bool loop = false);

    // --- status listener ------------------------------------------------------------------------

    // (Loading, Enter): the sound-name table and WhiteTransparent. Every phase is acknowledged at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);

    // Live effects, for tests and tools.
    static int RecoveredCount();
    static int UnrecoveredCount();

  private:
    static void Recover(ParticleSystem* particle);
};

}  // namespace Ruvan
