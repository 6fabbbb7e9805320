#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/DenseKeyMap.h"

namespace engine {

class Collider;

// Which colliders touch (or, with a trigger, overlap) from one physics step to the next, and the
// enter, stay and exit calls to the components of both sides that follow from it. Contacts with
// the ground plane have no collider on the ground's side. Only components whose class takes the
// kind of call (ComponentCalls) are called; pairs without such a component on either side are
// tracked all the same, so one added later hears of a contact as it goes on.
class ContactTracker {
  public:
    // What the step found for one pair; contact normals push `a` away from `b`.
    struct Report {
        Collider* a = nullptr;
        Collider* b = nullptr;  // null: the ground plane
        bool trigger = false;
        Vector3 relativeVelocity{0.0f};  // of a against b
        Vector3 impulse{0.0f};           // on a
    };

    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a);
    }

    // The step's contact points (the solver's, after the solve), which the solid touches of the
    // step name by place. They must stay as they are until the next dispatch, which reads them only
    // for the calls it makes.
    void SetStepPoints(std::span<const ContactSolver::Point> points) { stepPoints_ = points; }
    // The trigger pair overlaps in this step.
    void TouchTrigger(std::uint64_t key, Collider* a, Collider* b) { Touch(key, a, b, true, 0, 0); }
    // The solid pair touches in this step at the step's points [first, first + count); b null: the
    // ground plane. Its impulse is their sum, its relative velocity the first one's.
    void TouchSolid(std::uint64_t key, Collider* a, Collider* b, std::uint32_t first, std::uint32_t count) {
        Touch(key, a, b, false, first, count);
    }
    // The pair did not move since the last step (both sides asleep or static): it keeps its state
    // without a stay call.
    void Keep(std::uint64_t key);
    bool Has(std::uint64_t key) const { return pairs_.Contains(key); }
    std::size_t PairCount() const { return pairs_.Size(); }
    // Calls enter and stay for the pairs touched in this step and exit for those no longer touching.
    void Dispatch();
    // The collider leaves the physics: its pairs end now, with exit calls when `notify`.
    void Remove(Collider& collider, bool notify);
    int GroundLayer() const { return groundLayer_; }
    void SetGroundLayer(int layer) { groundLayer_ = layer; }

  private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool ground = false;
        bool trigger = false;
    };
    // Enter and stay events name their colliders by pointer: they are alive while their pair is.
    // An exit's pair is gone, so it holds them by reference, in exits_. What a call reports of a
    // solid contact (points, impulse, relative velocity) is read from the step's points only when
    // a call is made, so an event is small and nothing is copied for pairs nobody listens to.
    struct Event {
        std::uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint32_t first = 0;  // the step's points, or for an exit its place in exits_
        std::uint32_t count = 0;
        Phase phase = Phase::Enter;
        bool ground = false;
        bool trigger = false;
    };
    struct Exit {
        Ref<Collider> a;
        Ref<Collider> b;
    };

    void Touch(std::uint64_t key, Collider* a, Collider* b, bool trigger, std::uint32_t first,
               std::uint32_t count);
    void AddExit(std::uint64_t key, const Pair& pair);
    // The report and contact points of a touch event, from the step's points (into contacts_).
    Report ReportOf(const Event& e);
    // Erases the pair at this place, and its flag beside it.
    void ErasePairAt(std::size_t at);
    void Forget(const Pair& pair);
    bool Listens(const Collider* collider, std::uint8_t calls) const;
    // The calls the collider's object and its body's object take together.
    static std::uint8_t CallsOf(const Collider& collider);
    void Send(Phase phase, const Pair& pair, const Report& report, std::span<const ContactPoint> contacts);
    static void CallSide(Phase phase, Collider& self, Collider* other, bool trigger,
                         const Collision* collision);

    DenseKeyMap<Pair> pairs_;
    // Whether each pair was touched or kept since the last dispatch, beside the pairs (by their
    // place): the dispatch's search for ended pairs reads these bytes and not the pairs.
    std::vector<std::uint8_t> seen_;
    std::vector<Event> events_;
    std::vector<Exit> exits_;
    std::span<const ContactSolver::Point> stepPoints_;
    std::vector<ContactPoint> contacts_;  // the points of the call being made
    // The buffers of the last dispatch, kept for their capacity.
    std::vector<Event> spareEvents_;
    std::vector<Exit> spareExits_;
    std::vector<std::uint64_t> ended_;
    bool pairsRemoved_ = false;  // by a collider leaving, since the last dispatch began its calls
    int groundLayer_ = 0;
};

}  // namespace engine
