#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/InlinePath.h"
#include "framework/pool/RSpawnPool.h"

namespace engine {
struct Clock;
}

namespace Ruvan {

// The motion of the fly pop-ups: over one second of game time the object shrinks from its scale to
// 0 (ease in-sine) while it walks linearly along a path from where it stood through the given
// points. One plain record per pop-up, advanced once a frame by its owner: a damage number for
// every hit makes thousands of these, too many for a tween sequence each.
//
// The timing is the tweens' (TweenManager): a flight does not advance in the frame it was started
// or restarted in, takes its start scale and position the first time it is advanced, and ends when
// its second is up, with the end values applied. A flight whose object was destroyed, or went back
// to its pool and so began another life, stops without being applied or ended.
class RPopupFlights {
  public:
    static constexpr std::size_t kPathPoints = 10;
    static constexpr double kDuration = 1.0;

    // The slot of the new flight of `root`, known by `id`; it starts advancing after frame `frame`.
    // `poolSerial` is the pool's spawn serial cell of `root` (null when the pool does not know it):
    // the flight belongs to the life it reads now. `record` is the pool's record of that life
    // (RSpawnPool::SpawnLife), handed to the end with the cell and the serial.
    std::int32_t Start(std::int32_t id, engine::SceneObject& root,
                       std::shared_ptr<const std::uint64_t> poolSerial, RSpawnPool::InstanceInfo* record,
                       std::span<const engine::Vector3, kPathPoints> points, int frame);

    // What an ended flight hands on: its id, its object (live, and in the life the flight belongs
    // to) and that life as the pool gave it, for RSpawnPool::Despawn.
    struct Ended {
        std::int32_t id;
        engine::SceneObject& root;
        RSpawnPool::InstanceInfo* record;
        const std::uint64_t* poolSerial;
        std::uint64_t serial;
    };
    // The flight in `slot` is the one of `id` and still runs.
    bool IsFlying(std::int32_t slot, std::int32_t id) const;
    // It runs, and its object is live and in the life the flight belongs to.
    bool IsLive(std::int32_t slot, std::int32_t id) const;
    // Stops it where it stands.
    void Stop(std::int32_t slot, std::int32_t id);
    // From its start again, as a restarted tween: what it applied goes back to its start values
    // (its path stays the one it took at its start) and it runs its whole second from frame
    // `frame` on.
    void Restart(std::int32_t slot, std::int32_t id, int frame);

    // Advances every running flight, in the order they were started, by the clock's game time;
    // `onEnd` gets each flight that ends, `onLost` the id of each flight that stops because its
    // object is gone or in another life. Flights started meanwhile start in this pass.
    void Advance(const engine::Clock& clock, void (*onEnd)(const Ended& ended),
                 void (*onLost)(std::int32_t id));

    // Running flights.
    std::size_t Count() const { return running_; }

    // Where a flight of `transform`'s object starts: its world position, the very float
    // GetPosition gives, read without working out the world matrix for a root (whose world
    // position is its local one). Leaving the placement stale spares the next write its walk.
    static engine::Vector3 StartPosition(const engine::Transform& transform);

  private:
    using FlightPath = engine::InlinePath<kPathPoints + 1>;

    // A frame reads a flight in one cache line and a half: the motion (this, one line), and
    // whether its object is still its own (Owner, half a line). The segment of the path a flight
    // is on is copied into its cursor, so a frame reads the path only when the flight enters the
    // next of its ten segments (the end is the end of the last one), and an end on that last
    // segment reads nothing of it.
    struct alignas(64) Flight {
        double elapsed = 0.0;
        engine::Vector3 startScale{1.0f};
        FlightPath::Cursor cursor;
        bool running = false;
        bool started = false;  // its start values are taken
        // Nothing applied since the (re)start. Otherwise what was applied last is `elapsed`, so
        // the last applied moment needs no field of its own.
        bool unapplied = true;
        // (Re)started and not yet advanced in a later frame than that of its (re)start, which
        // its Tag keeps: a frame reads that only for the flights shown in the frame before.
        bool fresh = true;
    };
    // The flight's object, and the pool's spawn serial of it as it changes (null when the pool did
    // not know it), kept readable by the share in Path: read every frame, a map lookup per flight
    // would cost more than its motion.
    struct alignas(32) Owner {
        // What an engine::Ref holds, apart: the object's address is asked for ahead of its turn
        // without the check of its life.
        engine::SceneObject* root = nullptr;
        engine::Lifetime life;
        const std::uint64_t* poolSerial = nullptr;
        std::uint64_t serial = 0;  // of the pooled life it belongs to
    };
    // What the start, the end and the callers read: dense, a quarter of a line.
    struct alignas(16) Tag {
        std::int32_t id = -1;
        int freshFrame = -1;                         // the frame it was started or restarted in
        RSpawnPool::InstanceInfo* record = nullptr;  // its pooled life's, read only at the end
    };
    // What a frame does not read: the share that keeps the serial cell (dropped when the slot is
    // taken again, so that an end does not touch this), and the curve from the start position
    // (taken at the first advance) through the given points, measured then.
    struct Path {
        std::shared_ptr<const std::uint64_t> poolSerial;
        FlightPath curve;
    };

    // Takes the start values of the first advance.
    static void Begin(Flight& flight, const engine::Transform& transform, Path& path);
    // `eased` is the shrink's ease at the flight's progress.
    static void Apply(Flight& flight, engine::Transform& transform, const Path& path, float eased);
    // The flight's object, or null once it is gone or in another life: back in its pool, or out
    // again.
    static engine::SceneObject* Live(const Owner& owner);
    void Release(std::int32_t slot);

    std::vector<Flight> slots_;
    std::vector<Owner> owners_;  // by slot, as slots_
    std::vector<Tag> tags_;      // by slot, as slots_
    std::vector<Path> paths_;    // by slot, as slots_
    std::vector<std::int32_t> free_;
    // Slots in the order the flights were started; a stopped flight's entry goes in the next pass.
    std::vector<std::int32_t> order_;
    std::size_t running_ = 0;
};

}  // namespace Ruvan
