/*
 * Ages, drops and emits particles in Advance, which Update calls with the frame time and Simulate
 * with a chosen one. Ageing comes first, so particles emitted in a step start at age 0. Ages live
 * in groups_ and reach the particles only when Particles() is called. The counts in groups_ add up
 * to the particles after the first spent_, so code that adds or removes particles has to keep both
 * in step.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

constexpr float kGoldenAngle = 2.39996323f;
constexpr int kRings = 64;

}  // namespace

// The idle flag is refreshed after the action because it depends on what the action changes;
// otherwise a system played again could stay passed over by the world.
template <typename F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& act) {
    if (!withChildren) {
        act(*this);
        RefreshIdle();
        return;
    }
    for (ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>()) {
        act(*system);
        system->RefreshIdle();
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        if (s.paused_) {
            s.paused_ = false;
            s.playing_ = true;
            // Time and particles are kept. A one-shot paused after its cycle ended resumes with
            // emission off and only ages what is left.
            s.emitting_ = s.main.loop || s.time_ < s.main.duration;
        } else if (!s.playing_) {
            s.Restart();
        }
    });
}

// Living particles and emitted_ are left alone, so the spiral carries on. The opening burst is
// emitted here, as Advance adds one only when a loop wraps.
void ParticleSystem::Restart() {
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    playing_ = true;
    paused_ = false;
    emitting_ = true;
    if (emission.enabled) Emit(emission.burstCount);
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.paused_ = false;
        s.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) s.ClearParticles();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.ClearParticles(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEachSystem(withChildren, [seconds, restart](ParticleSystem& s) {
        if (restart) {
            s.ClearParticles();
            s.Restart();
        } else if (!s.playing_) {
            s.Restart();
        }
        // Advance does nothing while paused, so the flag is lifted for this one call. Setting it
        // again lets a later Play resume instead of restart.
        s.paused_ = false;
        s.Advance(std::max(0.0f, seconds));
        s.paused_ = true;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (emitting_ || !NoParticles()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>())
        if (system != this && system->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::SetTime(float seconds) {
    time_ = std::clamp(seconds, 0.0f, main.duration);
}

Color ParticleSystem::ParticleColor(const Particle& particle) const {
    if (!colorOverLifetime.enabled) return main.startColor;
    // Age 1 of lifetime 4 reads the gradient at 0.25; a zero lifetime reads its end. Ages are
    // current only in particles fetched through Particles().
    const float life = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
    return main.startColor * colorOverLifetime.color.Evaluate(life);
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    Advance(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    RefreshIdle();
}

void ParticleSystem::Advance(float dt) {
    if (paused_ || dt <= 0.0f) return;
    // Aged and the spent ones dropped in one pass, in order: a run dies whole, and only the
    // particles after a dead run move, except after dead runs at the front, which stay (spent_).
    if (!groups_.empty()) {
        auto kept = particles_.begin() + spent_;
        auto from = kept;
        std::size_t keptGroups = 0;
        // With runs of 3 dead, 2 live, 4 dead and 1 live, the first 3 become spent_, the 2 stay
        // put and the last 1 moves down behind them. The erase then leaves 6 particles, 3 spent
        // and 3 live, which is enough for DropSpent.
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            AgeGroup& g = groups_[i];
            g.age += dt;
            const auto end = from + g.count;
            if (!(g.age >= g.lifetime)) {
                if (kept != from) std::move(from, end, kept);
                kept += g.count;
                // Until a run dies every run stays where it is.
                if (keptGroups != i) groups_[keptGroups] = g;
                ++keptGroups;
            } else if (keptGroups == 0) {
                spent_ += g.count;
                kept = end;
            }
            from = end;
        }
        particles_.erase(kept, particles_.end());
        groups_.resize(keptGroups);
        agesStale_ = !groups_.empty();
        if (spent_ > 0 && spent_ >= particles_.size() - spent_) DropSpent();
    }
    // The runs left have been aged, so Emit has to open a new one; joining would give a newborn
    // the older run's age.
    unagedGroups_ = 0;
    if (!playing_) return;

    // With a looping duration of 0, each step would be 0 and the loop below would not end.
    const float duration = std::max(main.duration, 0.0001f);
    float left = dt;
    // A step can cross the end of a cycle: at 4.75 of 5 seconds, a dt of 0.5 spends 0.25 finishing
    // the cycle, wraps with a burst, then spends 0.25 in the next.
    while (left > 0.0f && emitting_) {
        const float step = std::min(left, duration - time_);
        if (emission.enabled) {
            // The fraction is carried over: a rate of 10 over 0.25 seconds gives 2.5, so 2 are
            // emitted and 0.5 stays owed.
            emitDebt_ += emission.rateOverTime * step;
            const int count = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(count);
            if (count > 0) Emit(count);
        }
        time_ += step;
        left -= step;
        if (time_ < duration) break;
        if (main.loop) {
            time_ = 0.0f;
            if (emission.enabled) Emit(emission.burstCount);
        } else {
            time_ = duration;
            emitting_ = false;
        }
    }
    // A finished run stops playing once its last particle is gone.
    if (!emitting_ && NoParticles()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    const float radius = shape.enabled ? std::max(0.0f, shape.radius) : 0.0f;
    const float lifetime = std::max(0.0f, main.startLifetime);
    // Only live particles count towards the limit. Those beyond it are lost, not added back to
    // emitDebt_.
    for (int i = 0; i < count && ParticleCount() < main.maxParticles; ++i) {
        // Spread evenly over the circle: golden-angle turns, rings by square root of the index.
        const long n = emitted_++;
        const float angle = static_cast<float>(n) * kGoldenAngle;
        // Runs from about 0.09 at n = 0 to 0.996 at n = 63, then repeats. The square root keeps
        // the centre from crowding, since area grows with the radius squared.
        const float ring = std::sqrt((static_cast<float>(n % kRings) + 0.5f) / kRings);
        const Vector3 direction(std::cos(angle), std::sin(angle), 0.0f);
        particles_.push_back(
            Particle{direction * radius * ring, direction * main.startSpeed, 0.0f, lifetime});
        if (unagedGroups_ > 0 && groups_.back().lifetime == lifetime) {
            ++groups_.back().count;
        } else {
            groups_.push_back(AgeGroup{0.0f, lifetime, 1});
            ++unagedGroups_;
        }
    }
}

void ParticleSystem::ClearParticles() {
    particles_.clear();
    spent_ = 0;
    groups_.clear();
    unagedGroups_ = 0;
    agesStale_ = false;
}

void ParticleSystem::DropSpent() const {
    particles_.erase(particles_.begin(), particles_.begin() + spent_);
    spent_ = 0;
}

// Walks from the first particle, so spent_ has to be 0 here; Particles() calls DropSpent first.
void ParticleSystem::WriteAges() const {
    auto p = particles_.begin();
    for (const AgeGroup& g : groups_) {
        const auto end = p + g.count;
        for (; p != end; ++p)
            p->age = g.age;
    }
    agesStale_ = false;
}

}  // namespace engine
