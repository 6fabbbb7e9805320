#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TransformWatcher.h"

namespace Ruvan {

class RUnit;

// A copy of where the units of one of the unit manager's lists stand, in list order, for the target
// searches: positions and capsule radii side by side in memory, so that thousands of searches a
// frame read a few kilobytes instead of every unit's object. It watches the units' transforms and
// reads a position again only after it moved. The searches give exactly what a scan of the list
// in its order gives: the same distances, the first of equal ones; what can change without moving
// (death, phantom, activity, type, flag) is read from the unit itself.
class UnitSearchIndex final : public engine::TransformWatcher {
  public:
    using Vector3 = engine::Vector3;

    UnitSearchIndex() = default;
    UnitSearchIndex(const UnitSearchIndex&) = delete;
    UnitSearchIndex& operator=(const UnitSearchIndex&) = delete;
    // Takes over the other's units (and their watching); the other is left empty.
    UnitSearchIndex(UnitSearchIndex&& other) noexcept;
    UnitSearchIndex& operator=(UnitSearchIndex&& other) noexcept;
    ~UnitSearchIndex();

    // The distance the searches measure: from `from` to `at`, less `radius`.
    static float Distance(const Vector3& from, const Vector3& at, float radius) {
        return glm::distance(from, at) - radius;
    }
    // The same on the ground: `at` taken at height 0.
    static float GroundDistance(const Vector3& from, const Vector3& at, float radius) {
        return Distance(from, Vector3(at.x, 0.0f, at.z), radius);
    }

    // The list changes: a unit appended, the unit at `index` removed, all removed.
    void Add(RUnit& unit);
    void Erase(std::size_t index);
    void Clear();
    std::size_t Size() const { return units_.size(); }

    // What a scan in list order finds: the unit with the smallest Distance (less its radius when
    // `subtractRadius`) below `limit` that `accept(RUnit&)` takes, the first of equal ones; its
    // index, or -1 for none. `best` is then its distance, or `limit`.
    template <typename Accept>
    int Nearest(const Vector3& from, float limit, bool subtractRadius, Accept&& accept, float& best) {
        Refresh();
        best = limit;
        int found = -1;
        for (std::size_t i = 0; i < positions_.size(); ++i) {
            const float radius = subtractRadius ? radii_[i] : 0.0f;
            if (!MayBeBelow(from, positions_[i], radius, best)) continue;
            const float d = Distance(from, positions_[i], radius);
            if (!(d < best)) continue;
            RUnit* unit = units_[i].Get();
            if (unit == nullptr || !accept(*unit)) continue;
            best = d;
            found = static_cast<int>(i);
        }
        return found;
    }

    // Every unit, in list order, whose GroundDistance less its radius is below `limit` and that
    // `accept(RUnit&)` takes, handed to `visit(RUnit&)`.
    template <typename Accept, typename Visit>
    void WithinGround(const Vector3& from, float limit, Accept&& accept, Visit&& visit) {
        Refresh();
        for (std::size_t i = 0; i < positions_.size(); ++i) {
            const Vector3 at(positions_[i].x, 0.0f, positions_[i].z);
            if (!MayBeBelow(from, at, radii_[i], limit)) continue;
            if (!(GroundDistance(from, positions_[i], radii_[i]) < limit)) continue;
            RUnit* unit = units_[i].Get();
            if (unit != nullptr && accept(*unit)) visit(*unit);
        }
    }

    void TransformChanged(std::int32_t slot) override;

  private:
    // False only when Distance(from, at, radius) cannot be below `limit`: the cheap test on
    // squared lengths, with room for rounding, so the exact one decides every close case.
    static bool MayBeBelow(const Vector3& from, const Vector3& at, float radius, float limit) {
        if (!(limit > -radius)) return false;  // the distance is never below -radius
        const float reach = limit + radius;
        const float slack = reach + 1e-3f + 1e-5f * std::fabs(reach);
        const Vector3 v = at - from;
        return glm::dot(v, v) <= slack * slack;
    }
    // Reads the positions of the units that moved.
    void Refresh();
    void Watch(std::size_t index);
    void Unwatch(std::size_t index);
    void UnwatchAll();

    std::vector<Vector3> positions_;
    std::vector<float> radii_;
    std::vector<engine::Ref<RUnit>> units_;
    std::vector<std::int32_t> moved_;
    std::vector<std::uint8_t> queued_;
};

}  // namespace Ruvan
