#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;

// Which colliders touch (or, with a trigger, overlap) from one physics step to the next, and the
// enter, stay and exit calls to the components of both sides that follow from it. Contacts with
// the ground plane have no collider on the ground's side.
class ContactTracker {
  public:
    // What the step found for one pair; contact normals push `a` away from `b`.
    struct Report {
        Collider* a = nullptr;
        Collider* b = nullptr;  // null: the ground plane
        bool trigger = false;
        Vector3 relativeVelocity{0.0f};  // of a against b
        Vector3 impulse{0.0f};           // on a
        std::vector<ContactPoint> contacts;
    };

    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a);
    }

    // The pair touches in this step.
    void Touch(std::uint64_t key, Report report);
    // The pair did not move since the last step (both sides asleep or static): it keeps its state
    // without a stay call.
    void Keep(std::uint64_t key);
    bool Has(std::uint64_t key) const { return pairs_.contains(key); }
    // Calls enter and stay for the pairs touched in this step and exit for those no longer touching.
    void Dispatch();
    // The collider leaves the physics: its pairs end now, with exit calls when `notify`.
    void Remove(const Collider& collider, bool notify);
    void Clear() { pairs_.clear(); }
    int GroundLayer() const { return groundLayer_; }
    void SetGroundLayer(int layer) { groundLayer_ = layer; }

  private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool ground = false;
        bool trigger = false;
        bool seen = false;
    };
    struct Event {
        Phase phase;
        std::uint64_t key;
        Report report;
    };

    void Send(Phase phase, const Pair& pair, const Report& report);
    static void CallSide(Phase phase, Collider& self, Collider* other, bool trigger,
                         const Collision* collision);

    std::unordered_map<std::uint64_t, Pair> pairs_;
    std::vector<Event> events_;
    int groundLayer_ = 0;
};

}  // namespace engine
