#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Gradient.h"
#include "engine/ui/Color.h"

namespace engine {

// A particle effect. While playing it emits particles from a circle of `shape.radius` in its local
// x-y plane (so a system turned -90 degrees about x lies on the ground), each moving outwards at
// the start speed for its lifetime; a cycle lasts `main.duration` and repeats when looping. It
// runs in its object's Update, on game time or, with useUnscaledTime, on real time; it starts when
// enabled if playOnAwake and stops and clears when disabled, so a pooled effect starts afresh.
// Particles are kept as data (the back-end draws them); no randomness is drawn.
class ParticleSystem : public Component {
  public:
    struct Particle {
        Vector3 origin{0.0f};    // local to the system
        Vector3 velocity{0.0f};  // local units a second
        float age = 0.0f;
        float lifetime = 1.0f;
        Vector3 LocalPosition() const { return origin + velocity * age; }
    };

  private:
    // Particles born in the same step with the same lifetime share their age to the last bit, and
    // die together: a frame ages one record per such run instead of every particle.
    struct AgeGroup {
        float age = 0.0f;
        float lifetime = 0.0f;
        std::uint32_t count = 0;
    };

    // What every frame's advance reads and writes, first and together, next to the component's
    // own header.
    std::vector<AgeGroup> groups_;  // the runs of particles_, in order
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint32_t unagedGroups_ = 0;  // the last ones, born since the last ageing
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    mutable bool agesStale_ = false;  // particles_ ages are written when they are read
    // The first spent_ of particles_ are spent runs left in place: the oldest die first, and
    // dropping them at each death would move every particle after them. They go when the
    // particles are read, or once they are as many as the live ones.
    mutable std::uint32_t spent_ = 0;
    mutable std::vector<Particle> particles_;
    long emitted_ = 0;

  public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = kWhite;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles a second
        int burstCount = 0;          // particles at the start of each cycle
    };
    struct ShapeModule {
        bool enabled = true;
        float radius = 1.0f;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;  // multiplies the start colour over a particle's life
    };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;

    // Each acts on this system and, with `withChildren`, on the systems of its active descendants.
    // Play starts a stopped system from time 0 and resumes a paused one.
    void Play(bool withChildren = true);
    // No more particles; those alive live on (or go at once with StopEmittingAndClear).
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Runs `seconds` at once (from time 0 with `restart`), then stays paused until Play.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    // Emitting or holding particles.
    bool IsAlive(bool withChildren = true) const;

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsEmitting() const { return emitting_; }
    bool IsPaused() const { return paused_; }
    float GetTime() const { return time_; }
    void SetTime(float seconds);
    int ParticleCount() const { return static_cast<int>(particles_.size() - spent_); }
    const std::vector<Particle>& Particles() const {
        if (spent_ > 0) DropSpent();
        if (agesStale_) WriteAges();
        return particles_;
    }
    Color ParticleColor(const Particle& particle) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    template <typename F>
    void ForEachSystem(bool withChildren, F&& act);
    void Restart();
    void Advance(float dt);
    void Emit(int count);
    void ClearParticles();
    void WriteAges() const;
    void DropSpent() const;
    bool NoParticles() const { return particles_.size() == spent_; }
    // A paused system, or a stopped one with no particles left, has nothing to do in Update: the
    // world passes it over until it plays again.
    void RefreshIdle() { SetFrameCallsIdle(paused_ || (!playing_ && NoParticles())); }
};

}  // namespace engine
