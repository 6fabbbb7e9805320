#include "framework/ui/RPopupFlights.h"

#include <algorithm>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace Ruvan {
namespace {

// Float frame times summed up can fall a hair short of the second (as for tweens).
constexpr double kEndSlack = 1e-6;

}  // namespace

std::int32_t RPopupFlights::Start(std::int32_t id, engine::SceneObject& root,
                                  std::shared_ptr<const std::uint64_t> poolSerial,
                                  std::span<const engine::Vector3, kPathPoints> points, int frame) {
    std::int32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::int32_t>(slots_.size());
        slots_.emplace_back();
    }
    Flight& f = slots_[static_cast<std::size_t>(slot)];
    f.id = id;
    f.running = true;
    f.started = false;
    f.freshFrame = frame;
    f.elapsed = 0.0;
    f.applied = -1.0;
    f.root = engine::Ref<engine::SceneObject>(&root);
    f.transform = &root.GetTransform();
    // What RSpawnPool::GetSpawnSerial gives, without a second lookup.
    f.serial = poolSerial != nullptr ? *poolSerial : 0;
    f.poolSerial = std::move(poolSerial);
    std::copy(points.begin(), points.end(), f.path.Points().begin() + 1);
    order_.push_back(slot);
    return slot;
}

bool RPopupFlights::IsFlying(std::int32_t slot, std::int32_t id) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return false;
    const Flight& f = slots_[static_cast<std::size_t>(slot)];
    return f.running && f.id == id;
}

void RPopupFlights::Stop(std::int32_t slot, std::int32_t id) {
    if (!IsFlying(slot, id)) return;
    slots_[static_cast<std::size_t>(slot)].running = false;
    ++stopped_;
}

void RPopupFlights::Restart(std::int32_t slot, std::int32_t id, int frame) {
    if (!IsFlying(slot, id)) return;
    Flight& f = slots_[static_cast<std::size_t>(slot)];
    if (Lost(f)) return;
    if (f.applied >= 0.0) {
        // Latest first, as a sequence rewinds: the walk's start, then the shrink's.
        f.transform->SetPositionAndLocalScale(f.path.PointAt(0.0f), f.startScale);
    }
    f.applied = -1.0;
    f.elapsed = 0.0;
    f.freshFrame = frame;
}

bool RPopupFlights::Lost(const Flight& flight) {
    const engine::SceneObject* root = flight.root.Get();
    if (root == nullptr) return true;
    if (flight.poolSerial == nullptr) return false;
    // 0: the pool no longer knows the object (its stores were cleaned); it is still this flight's.
    const std::uint64_t serial = *flight.poolSerial;
    return serial != 0 && serial != flight.serial;
}

void RPopupFlights::Begin(Flight& flight) {
    const engine::Transform& t = *flight.transform;
    flight.startScale = t.GetLocalScale();
    flight.path.Points()[0] = t.GetPosition();
    flight.path.Measure();
    flight.pathHint = 0;
    flight.started = true;
}

void RPopupFlights::Apply(Flight& flight) {
    const float progress = static_cast<float>(flight.elapsed / kDuration);
    const engine::Vector3 end(0.0f);
    const engine::Vector3 scale =
        flight.startScale + (end - flight.startScale) * engine::EaseInSine(progress);
    // The walk's ease is linear: its value is the progress, clamped.
    const engine::Vector3 position = flight.path.PointAt(std::clamp(progress, 0.0f, 1.0f), flight.pathHint);
    flight.transform->SetPositionAndLocalScale(position, scale);
    flight.applied = flight.elapsed;
}

void RPopupFlights::Advance(const engine::Clock& clock, void (*onEnd)(std::int32_t id)) {
    const double step = clock.deltaTime;
    // By index and without holding a flight across `onEnd`: what it calls may start flights.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Flight& f = slots_[static_cast<std::size_t>(order_[i])];
        if (!f.running) continue;
        if (Lost(f)) {
            f.running = false;
            ++stopped_;
            continue;
        }
        if (f.freshFrame != clock.frameCount) f.elapsed += step;
        const bool ends = f.elapsed + kEndSlack >= kDuration;
        if (ends) f.elapsed = kDuration;
        if (!f.started) Begin(f);
        if (f.elapsed != f.applied) Apply(f);
        if (!ends) continue;
        f.running = false;
        ++stopped_;
        onEnd(f.id);
    }
    if (stopped_ == 0) return;
    std::erase_if(order_, [this](std::int32_t slot) {
        Flight& f = slots_[static_cast<std::size_t>(slot)];
        if (f.running) return false;
        Release(slot);
        return true;
    });
    stopped_ = 0;
}

void RPopupFlights::Release(std::int32_t slot) {
    Flight& f = slots_[static_cast<std::size_t>(slot)];
    f.id = -1;
    f.root = {};
    f.transform = nullptr;
    f.poolSerial.reset();
    free_.push_back(slot);
}

}  // namespace Ruvan
