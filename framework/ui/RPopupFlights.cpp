#include "framework/ui/RPopupFlights.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace Ruvan {
namespace {

// Float frame times summed up can fall a hair short of the second (as for tweens).
constexpr double kEndSlack = 1e-6;
// How many turns ahead of its own a flight's record, and its object's transform, are asked for.
constexpr std::size_t kRecordsAhead = 8;
constexpr std::size_t kObjectsAhead = 4;

// The shrink's ease of the last progress asked for: the flights shown in one frame stand at the
// same moment, so a frame works out a few dozen cosines instead of one per flight. The same float
// in gives the same float out (compared by bits: -0 and +0 are not taken for each other).
class EaseMemo {
  public:
    float At(float progress) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(progress);
        if (!known_ || bits != bits_) {
            known_ = true;
            bits_ = bits;
            value_ = engine::EaseInSine(progress);
        }
        return value_;
    }

  private:
    bool known_ = false;
    std::uint32_t bits_ = 0;
    float value_ = 0.0f;
};

}  // namespace

std::int32_t RPopupFlights::Start(std::int32_t id, engine::SceneObject& root,
                                  std::shared_ptr<const std::uint64_t> poolSerial,
                                  RSpawnPool::InstanceInfo* record,
                                  std::span<const engine::Vector3, kPathPoints> points, int frame) {
    std::int32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::int32_t>(slots_.size());
        slots_.emplace_back();
        owners_.emplace_back();
        tags_.emplace_back();
        paths_.emplace_back();
    }
    const auto at = static_cast<std::size_t>(slot);
    Flight& f = slots_[at];
    Owner& o = owners_[at];
    Tag& t = tags_[at];
    Path& p = paths_[at];
    t.id = id;
    t.freshFrame = frame;
    t.record = record;
    f.running = true;
    f.started = false;
    f.unapplied = true;
    f.fresh = true;
    f.elapsed = 0.0;
    o.root = &root;
    o.life = root.GetLifetime();
    // What RSpawnPool::GetSpawnSerial gives, without a second lookup.
    o.serial = poolSerial != nullptr ? *poolSerial : 0;
    o.poolSerial = poolSerial.get();
    p.poolSerial = std::move(poolSerial);
    std::copy(points.begin(), points.end(), p.curve.Points().begin() + 1);
    order_.push_back(slot);
    ++running_;
    return slot;
}

bool RPopupFlights::IsFlying(std::int32_t slot, std::int32_t id) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return false;
    const auto at = static_cast<std::size_t>(slot);
    return slots_[at].running && tags_[at].id == id;
}

bool RPopupFlights::IsLive(std::int32_t slot, std::int32_t id) const {
    return IsFlying(slot, id) && Live(owners_[static_cast<std::size_t>(slot)]) != nullptr;
}

void RPopupFlights::Stop(std::int32_t slot, std::int32_t id) {
    if (!IsFlying(slot, id)) return;
    slots_[static_cast<std::size_t>(slot)].running = false;
    --running_;
}

void RPopupFlights::Restart(std::int32_t slot, std::int32_t id, int frame) {
    if (!IsFlying(slot, id)) return;
    const auto at = static_cast<std::size_t>(slot);
    Flight& f = slots_[at];
    engine::SceneObject* root = Live(owners_[at]);
    if (root == nullptr) return;
    // What was applied last is the moment it stands at: put back only once a moment on the clock
    // was applied.
    if (!f.unapplied && f.elapsed >= 0.0) {
        // Latest first, as a sequence rewinds: the walk's start, then the shrink's.
        root->GetTransform().SetPositionAndLocalScale(paths_[at].curve.PointAt(0.0f), f.startScale);
    }
    f.unapplied = true;
    f.elapsed = 0.0;
    f.fresh = true;
    tags_[at].freshFrame = frame;
}

inline engine::SceneObject* RPopupFlights::Live(const Owner& owner) {
    // As an engine::Ref of it reads it: null once it is destroyed.
    engine::SceneObject* root = owner.life.Alive() ? owner.root : nullptr;
    if (root == nullptr || owner.poolSerial == nullptr) return root;
    // 0: the pool no longer knows the object (its stores were cleaned); it is still this flight's.
    const std::uint64_t serial = *owner.poolSerial;
    return serial != 0 && serial != owner.serial ? nullptr : root;
}

engine::Vector3 RPopupFlights::StartPosition(const engine::Transform& transform) {
    return transform.GetParent() == nullptr ? transform.GetLocalPosition() : transform.GetPosition();
}

void RPopupFlights::Begin(Flight& flight, const engine::Transform& transform, Path& path) {
    flight.startScale = transform.GetLocalScale();
    path.curve.Points()[0] = StartPosition(transform);
    path.curve.Measure();
    flight.cursor = {};
    flight.started = true;
}

// Inlined into the pass, which runs it for every flight every frame.
[[gnu::always_inline]] inline void RPopupFlights::Apply(Flight& flight, engine::Transform& transform,
                                                        const Path& path, float eased) {
    const float progress = static_cast<float>(flight.elapsed / kDuration);
    const engine::Vector3 end(0.0f);
    const engine::Vector3 scale = flight.startScale + (end - flight.startScale) * eased;
    // The walk's ease is linear: its value is the progress, clamped.
    const float share = std::clamp(progress, 0.0f, 1.0f);
    engine::Vector3 position;
    if (!FlightPath::PointOnSegment(flight.cursor, share, position))
        position = path.curve.PointAt(share, flight.cursor);
    transform.SetPositionAndLocalScale(position, scale);
    flight.unapplied = false;
}

void RPopupFlights::Advance(const engine::Clock& clock, void (*onEnd)(const Ended& ended),
                            void (*onLost)(std::int32_t id)) {
    static_assert(sizeof(Flight) == 64, "a flight's motion is one cache line");
    static_assert(sizeof(Owner) == 32, "a flight's owner is half a cache line");
    const double step = clock.deltaTime;
    EaseMemo ease;
    // The entries of running flights move up over those dropped, in the same pass. By index and
    // without holding a flight across `onEnd`: what it calls may start flights (appended, and
    // advanced later in this pass) or stop others.
    std::size_t kept = 0;
    // The arrays as they stand, read once: only the callbacks can move them (the flights they
    // start are appended), so they are read again after each.
    struct View {
        Flight* slots;
        Owner* owners;
        Tag* tags;
        Path* paths;
        std::int32_t* order;
        std::size_t count;
    };
    const auto look = [this] {
        return View{slots_.data(), owners_.data(), tags_.data(), paths_.data(), order_.data(), order_.size()};
    };
    View v = look();
    for (std::size_t i = 0; i < v.count; ++i) {
        // The records and the objects lie apart in memory, in no order: the records a few turns
        // ahead are asked for, and the transforms of nearer ones, whose owners came in by now (a
        // hint only, its object perhaps gone: nothing is read through it).
        if (i + kRecordsAhead < v.count) {
            const auto ahead = static_cast<std::size_t>(v.order[i + kRecordsAhead]);
            __builtin_prefetch(&v.slots[ahead]);
            __builtin_prefetch(&v.owners[ahead]);
        }
        if (i + kObjectsAhead < v.count)
            if (const engine::SceneObject* object =
                    v.owners[static_cast<std::size_t>(v.order[i + kObjectsAhead])].root)
                __builtin_prefetch(&object->GetTransform());
        const std::int32_t slot = v.order[i];
        const auto at = static_cast<std::size_t>(slot);
        Flight& f = v.slots[at];
        if (!f.running) {
            Release(slot);
            continue;
        }
        engine::SceneObject* root = Live(v.owners[at]);
        if (root == nullptr) {
            f.running = false;
            --running_;
            const std::int32_t id = v.tags[at].id;
            Release(slot);
            onLost(id);
            v = look();
            continue;
        }
        const double before = f.elapsed;
        // Not advanced in the frame of its (re)start.
        if (f.fresh && v.tags[at].freshFrame != clock.frameCount) f.fresh = false;
        if (!f.fresh) f.elapsed += step;
        const bool ends = f.elapsed + kEndSlack >= kDuration;
        if (ends) f.elapsed = kDuration;
        engine::Transform& transform = root->GetTransform();
        if (!f.started) Begin(f, transform, v.paths[at]);
        // Applied when the moment differs from the one applied last (none after a (re)start: the
        // moment -1).
        if (f.unapplied ? f.elapsed != -1.0 : f.elapsed != before) {
            const float progress = static_cast<float>(f.elapsed / kDuration);
            Apply(f, transform, v.paths[at], ease.At(progress));
        }
        if (!ends) {
            v.order[kept++] = slot;
            continue;
        }
        f.running = false;
        --running_;
        const Owner& owner = v.owners[at];
        const Tag& tag = v.tags[at];
        onEnd(Ended{tag.id, *root, tag.record, owner.poolSerial, owner.serial});
        Release(slot);
        v = look();
    }
    order_.resize(kept);
}

void RPopupFlights::Release(std::int32_t slot) {
    const auto at = static_cast<std::size_t>(slot);
    Owner& o = owners_[at];
    o.root = nullptr;
    o.life = {};
    o.poolSerial = nullptr;
    Tag& t = tags_[at];
    t.record = nullptr;
    t.id = -1;
    free_.push_back(slot);
}

}  // namespace Ruvan
