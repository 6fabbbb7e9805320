#pragma once

#include <algorithm>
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

// A copy of where the units of one of the unit manager's lists stand, for the target searches:
// positions and capsule radii side by side in memory, filed in a grid of ground cells, so that
// thousands of searches a frame look at the units near the point asked about instead of every
// unit's object. It watches the units' transforms and files a unit again only after it moved.
//
// The searches give exactly what a scan of the list in its order gives: the same distances, and
// of equal ones the unit first in the list (the grid visits units out of order, so a tie goes to
// the lower list index). What can change without moving (death, phantom, activity, type, flag) is
// read from the unit itself.
class UnitSearchIndex final : public engine::TransformWatcher {
  public:
    using Vector3 = engine::Vector3;

    // The grid: square ground cells over x from -24 and z from -24, wide enough for the arena, the
    // spawn band beyond its far edge and the rooms; units beyond it are kept in one list that
    // every search reads.
    static constexpr float kCell = 2.0f;
    static constexpr float kGridMinX = -24.0f;
    static constexpr float kGridMinZ = -24.0f;
    static constexpr int kColumns = 24;
    static constexpr int kRows = 48;
    // A list this short (the hero's side, mostly) is read whole: cheaper than finding its cells.
    static constexpr std::size_t kReadWhole = 8;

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
    // `subtractRadius`) below `limit` that `accept(const RUnit&)` takes, the first in the list of
    // equal ones; its index, or -1 for none. `best` is then its distance, or `limit`.
    template <typename Accept>
    int Nearest(const Vector3& from, float limit, bool subtractRadius, Accept&& accept, float& best) {
        Refresh();
        best = limit;
        int found = -1;
        const float radiusBound = subtractRadius ? maxRadius_ : 0.0f;
        const auto consider = [&](std::int32_t i) {
            const float radius = subtractRadius ? radii_[i] : 0.0f;
            if (!MayReach(from, positions_[i], radius, best)) return;
            const float d = Distance(from, positions_[i], radius);
            if (found < 0 ? !(d < best) : !(d < best || (d == best && i < found))) return;
            const RUnit* unit = units_[i].Get();
            if (unit == nullptr || !accept(*unit)) return;
            best = d;
            found = i;
        };
        Walk(
            from, [&] { return best + radiusBound; }, consider);
        return found;
    }

    // Every unit, in list order, whose GroundDistance less its radius is below `limit` and that
    // `accept(const RUnit&)` takes, handed to `visit(RUnit&)`.
    template <typename Accept, typename Visit>
    void WithinGround(const Vector3& from, float limit, Accept&& accept, Visit&& visit) {
        Refresh();
        inRange_.clear();
        const float reach = limit + maxRadius_;
        Walk(
            from, [reach] { return reach; },
            [&](std::int32_t i) {
                const Vector3 at(positions_[i].x, 0.0f, positions_[i].z);
                if (MayReach(from, at, radii_[i], limit) &&
                    GroundDistance(from, positions_[i], radii_[i]) < limit)
                    inRange_.push_back(i);
            });
        std::sort(inRange_.begin(), inRange_.end());
        for (const std::int32_t i : inRange_)
            if (RUnit* unit = units_[i].Get(); unit != nullptr && accept(*unit)) visit(*unit);
    }

    // What a scan of the list in its order that stops at the first unit `blocks(const RUnit&,
    // position)` takes finds, asked only of the units whose Distance less their radius may
    // lie below `limit` (so `blocks` must refuse every unit beyond that): its index, or -1.
    template <typename Blocks>
    int First(const Vector3& from, float limit, Blocks&& blocks) {
        Refresh();
        int found = -1;
        const float reach = Slack(limit + maxRadius_);
        WalkSquare(from, limit + maxRadius_, [&](std::int32_t i) {
            if (found >= 0 && i > found) return;
            // On the ground first: no radius of the list brings a unit beyond this within reach.
            const float dx = positions_[i].x - from.x;
            const float dz = positions_[i].z - from.z;
            if (dx * dx + dz * dz > reach * reach) return;
            if (!MayReach(from, positions_[i], radii_[i], limit)) return;
            const RUnit* unit = units_[i].Get();
            if (unit == nullptr || !blocks(*unit, positions_[i])) return;
            found = i;
        });
        return found;
    }

    void TransformChanged(std::int32_t slot) override;

  private:
    // False only when Distance(from, at, radius) is certainly above `limit`: the cheap test on
    // squared lengths, with room for rounding, so the exact one decides every close case.
    static bool MayReach(const Vector3& from, const Vector3& at, float radius, float limit) {
        if (!(limit >= -radius)) return false;  // the distance is never below -radius
        const float reach = limit + radius;
        const float slack = reach + 1e-3f + 1e-5f * std::fabs(reach);
        const Vector3 v = at - from;
        return glm::dot(v, v) <= slack * slack;
    }

    // Hands every unit that may lie within the ground distance `reach()` of `from` to `visit`:
    // the units beyond the grid, then the grid's cells ring by ring outward from the cell of
    // `from`, until a ring lies wholly beyond the reach. `reach` may shrink as units are visited.
    // From a point beyond the grid, or in a list short enough to read whole, every unit.
    template <typename Reach, typename Visit>
    void Walk(const Vector3& from, Reach&& reach, Visit&& visit) const {
        int cx = 0;
        int cz = 0;
        if (units_.size() <= kReadWhole || !CellOf(from, cx, cz)) {
            for (std::size_t i = 0; i < units_.size(); ++i)
                visit(static_cast<std::int32_t>(i));
            return;
        }
        for (const std::int32_t i : outside_)
            visit(i);
        if (minColumn_ > maxColumn_) return;  // no unit in the grid
        const int rings = std::max({cx - minColumn_, maxColumn_ - cx, cz - minRow_, maxRow_ - cz});
        // The rings nearer than the occupied cells hold no unit: the walk starts at the first that
        // may (the reach cannot shrink before a unit is visited).
        const int nearest = std::max({minColumn_ - cx, cx - maxColumn_, minRow_ - cz, cz - maxRow_, 0});
        const auto cell = [&](int column, int row) {
            if (row < minRow_ || row > maxRow_) return;
            for (const std::int32_t i : cells_[static_cast<std::size_t>(row * kColumns + column)])
                visit(i);
        };
        for (int k = nearest; k <= rings; ++k) {
            // Every point of ring k lies at least k - 1 whole cells away on the ground.
            const float gap = static_cast<float>(k - 1) * kCell;
            if (k >= 1 && gap > Slack(reach())) break;
            const int first = std::max(cx - k, minColumn_);
            const int last = std::min(cx + k, maxColumn_);
            if (k == 0) {
                if (cx >= minColumn_ && cx <= maxColumn_) cell(cx, cz);
                continue;
            }
            for (int column = first; column <= last; ++column) {
                cell(column, cz - k);
                cell(column, cz + k);
            }
            for (int row = std::max(cz - k + 1, minRow_); row <= std::min(cz + k - 1, maxRow_); ++row) {
                if (cx - k >= minColumn_) cell(cx - k, row);
                if (cx + k <= maxColumn_) cell(cx + k, row);
            }
        }
    }
    // Hands every unit that may lie within the ground distance `reach` of `from` to `visit`: the
    // units beyond the grid, then those of the cells the square of that half width around `from`
    // overlaps; from a point beyond the grid (or a reach that is no number, or in a short list),
    // every unit. For the short reaches of the steering checks, which a ring walk would spread
    // over nine cells.
    template <typename Visit>
    void WalkSquare(const Vector3& from, float reach, Visit&& visit) const {
        const float r = Slack(reach);
        int firstColumn = 0;
        int firstRow = 0;
        int lastColumn = 0;
        int lastRow = 0;
        if (units_.size() <= kReadWhole || !(r >= 0.0f) || !CellOf(from, firstColumn, firstRow)) {
            for (std::size_t i = 0; i < units_.size(); ++i)
                visit(static_cast<std::int32_t>(i));
            return;
        }
        for (const std::int32_t i : outside_)
            visit(i);
        if (minColumn_ > maxColumn_) return;  // no unit in the grid
        firstColumn = std::max(ColumnOf(from.x - r), minColumn_);
        lastColumn = std::min(ColumnOf(from.x + r), maxColumn_);
        firstRow = std::max(RowOf(from.z - r), minRow_);
        lastRow = std::min(RowOf(from.z + r), maxRow_);
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                for (const std::int32_t i : cells_[static_cast<std::size_t>(row * kColumns + column)])
                    visit(i);
    }
    // The column and row of a coordinate, clamped to the grid.
    static int ColumnOf(float x) {
        return static_cast<int>(std::clamp(std::floor((x - kGridMinX) / kCell), 0.0f, kColumns - 1.0f));
    }
    static int RowOf(float z) {
        return static_cast<int>(std::clamp(std::floor((z - kGridMinZ) / kCell), 0.0f, kRows - 1.0f));
    }
    // A reach widened for rounding; NaN never ends a walk early.
    static float Slack(float reach) { return reach + 1e-3f + 1e-5f * std::fabs(reach); }
    // The cell of a point; false beyond the grid (or for a point that is no number).
    static bool CellOf(const Vector3& at, int& column, int& row);

    // Reads the positions of the units that moved and files them again, and the whole grid when
    // removals shifted the units.
    void Refresh();
    void ReadMoved();
    void File(std::int32_t i);
    void Unfile(std::int32_t i);
    void Refile();
    void Watch(std::size_t index);
    void Unwatch(std::size_t index);
    void UnwatchAll();

    std::vector<Vector3> positions_;
    std::vector<float> radii_;
    std::vector<engine::Ref<RUnit>> units_;
    std::vector<std::int32_t> moved_;
    std::vector<std::uint8_t> queued_;

    // Each unit's cell (-1 beyond the grid) and place in it.
    std::vector<std::int32_t> cellOf_;
    std::vector<std::int32_t> placeInCell_;
    std::vector<std::vector<std::int32_t>> cells_;
    std::vector<std::int32_t> outside_;
    // The occupied cells lie within these bounds (they only grow until the grid is filed again).
    int minColumn_ = kColumns;
    int maxColumn_ = -1;
    int minRow_ = kRows;
    int maxRow_ = -1;
    // The largest capsule radius of the units (only grows until the grid is filed again).
    float maxRadius_ = 0.0f;
    // Removals shift the units after them: the grid is filed again before the next search.
    bool refile_ = false;
    std::vector<std::int32_t> inRange_;
};

// The unit manager's copies of its EnemyList and FriendList (same order), for the checks that
// look at the units near one point.
UnitSearchIndex& EnemySearchIndex();
UnitSearchIndex& FriendSearchIndex();

}  // namespace Ruvan
