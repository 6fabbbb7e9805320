/*
 * Keeps the position copies and the ground grid in step with a list of units. A slot is a unit's
 * index in the parallel arrays, and also the number its transform reports on a move.
 * TransformChanged only queues that slot; Refresh, run before a search, reads the queued positions
 * and moves units between cells. Erasing shifts the slots, so it marks the grid stale and leaves
 * the rebuilding to the next Refresh, which lets several removals share one rebuild.
 */
#include "units/manager/UnitSearchIndex.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

// The index keeps positions only: a unit that turns where it stands is not read again.
constexpr engine::Transform::Watch kWatch = engine::Transform::Watch::Position;

}  // namespace

UnitSearchIndex::UnitSearchIndex(UnitSearchIndex&& other) noexcept {
    *this = std::move(other);
}

UnitSearchIndex& UnitSearchIndex::operator=(UnitSearchIndex&& other) noexcept {
    if (this == &other) return *this;
    Clear();
    // The queue of moved slots is not taken over, so the other's pending moves must be read into
    // its positions first.
    other.Refresh();
    positions_ = std::move(other.positions_);
    radii_ = std::move(other.radii_);
    units_ = std::move(other.units_);
    queued_.assign(units_.size(), 0);
    cellOf_.assign(units_.size(), -1);
    placeInCell_.assign(units_.size(), -1);
    other.Clear();
    // Points each transform at this index instead of the other and reads its position anew. The
    // cells are filled later, by the refile requested below.
    for (std::size_t i = 0; i < units_.size(); ++i)
        Watch(i);
    refile_ = true;
    return *this;
}

// The transforms hold a pointer to this index as their watcher, which must not outlive it.
UnitSearchIndex::~UnitSearchIndex() {
    UnwatchAll();
}

bool UnitSearchIndex::CellOf(const Vector3& at, int& column, int& row) {
    const float x = (at.x - kGridMinX) / kCell;
    const float z = (at.z - kGridMinZ) / kCell;
    // Written as a negated test so that NaN fails it too, and made before the casts, which would
    // truncate -0.5 to column 0. For example x = 3.5 gives 13.75, so column 13, while x = 24 gives
    // 24 and lies beyond the grid.
    if (!(x >= 0.0f && x < static_cast<float>(kColumns) && z >= 0.0f && z < static_cast<float>(kRows)))
        return false;
    column = static_cast<int>(x);
    row = static_cast<int>(z);
    return true;
}

void UnitSearchIndex::Add(RUnit& unit) {
    units_.emplace_back(&unit);
    // The radius is read only here; a later change of the unit's capsule does not reach the index.
    radii_.push_back(unit.GetCapsuleRadius());
    queued_.push_back(0);
    positions_.push_back(Vector3(0.0f));
    cellOf_.push_back(-1);
    placeInCell_.push_back(-1);
    Watch(units_.size() - 1);
    // With a refile pending the cell lists are stale, and Refile will file this unit along with
    // the rest.
    if (!refile_) File(static_cast<std::int32_t>(units_.size() - 1));
}

void UnitSearchIndex::Erase(std::size_t index) {
    if (index >= units_.size()) return;
    // Slots move up; the positions of moved units are taken first, while the slots still match.
    ReadMoved();
    Unwatch(index);
    const auto at = static_cast<std::ptrdiff_t>(index);
    positions_.erase(positions_.begin() + at);
    radii_.erase(radii_.begin() + at);
    units_.erase(units_.begin() + at);
    queued_.erase(queued_.begin() + at);
    cellOf_.erase(cellOf_.begin() + at);
    placeInCell_.erase(placeInCell_.begin() + at);
    // Each later unit must report under its new slot: after erasing slot 2 of 5, the units of
    // slots 3 and 4 become 2 and 3. The cell lists still hold the old numbers, hence the refile.
    for (std::size_t i = index; i < units_.size(); ++i)
        if (RUnit* unit = units_[i].Get(); unit != nullptr)
            unit->GetObject().GetTransform().SetWatcher(this, static_cast<std::int32_t>(i), kWatch);
    refile_ = true;
}

void UnitSearchIndex::Clear() {
    UnwatchAll();
    positions_.clear();
    radii_.clear();
    units_.clear();
    queued_.clear();
    moved_.clear();
    cellOf_.clear();
    placeInCell_.clear();
    refile_ = true;
    Refile();
}

void UnitSearchIndex::TransformChanged(std::int32_t slot) {
    // The flag keeps a slot from being queued twice, however often its unit moves between two
    // searches.
    if (slot < 0 || static_cast<std::size_t>(slot) >= queued_.size() || queued_[slot] != 0) return;
    queued_[slot] = 1;
    moved_.push_back(slot);
}

void UnitSearchIndex::Refresh() {
    ReadMoved();
    if (refile_) Refile();
}

void UnitSearchIndex::ReadMoved() {
    for (const std::int32_t slot : moved_) {
        if (static_cast<std::size_t>(slot) >= units_.size()) continue;
        queued_[slot] = 0;
        // Reading the position is what makes the transform tell of its next move.
        const RUnit* unit = units_[slot].Get();
        // A unit that is gone keeps its last position and its place in the grid; the searches skip
        // it when its reference gives null.
        if (unit == nullptr) continue;
        positions_[slot] = unit->GetObject().GetTransform().GetPosition();
        if (refile_) continue;
        int column = 0;
        int row = 0;
        const std::int32_t cell = CellOf(positions_[slot], column, row) ? row * kColumns + column : -1;
        // Moves within one cell, the common case for small steps, need no change to the lists.
        if (cell == cellOf_[slot]) continue;
        // Unfile finds the old list through cellOf_, which File overwrites, so it has to come
        // first.
        Unfile(slot);
        File(slot);
    }
    moved_.clear();
}

void UnitSearchIndex::File(std::int32_t i) {
    int column = 0;
    int row = 0;
    std::vector<std::int32_t>* list = &outside_;
    cellOf_[i] = -1;
    if (CellOf(positions_[i], column, row)) {
        // The 24 * 48 = 1152 lists are made only once a unit stands in the grid.
        if (cells_.empty()) cells_.resize(static_cast<std::size_t>(kColumns * kRows));
        cellOf_[i] = row * kColumns + column;
        list = &cells_[static_cast<std::size_t>(cellOf_[i])];
        minColumn_ = std::min(minColumn_, column);
        maxColumn_ = std::max(maxColumn_, column);
        minRow_ = std::min(minRow_, row);
        maxRow_ = std::max(maxRow_, row);
    }
    placeInCell_[i] = static_cast<std::int32_t>(list->size());
    list->push_back(i);
    maxRadius_ = std::max(maxRadius_, radii_[i]);
}

void UnitSearchIndex::Unfile(std::int32_t i) {
    std::vector<std::int32_t>& list =
        cellOf_[i] < 0 ? outside_ : cells_[static_cast<std::size_t>(cellOf_[i])];
    // The last entry fills the gap, so removal needs no search: taking 4 out of [4, 9, 7] leaves
    // [7, 9], with 7 now at place 0. The order within a cell is free, since searches settle ties
    // by index.
    const std::int32_t last = list.back();
    list[static_cast<std::size_t>(placeInCell_[i])] = last;
    placeInCell_[last] = placeInCell_[i];
    list.pop_back();
}

void UnitSearchIndex::Refile() {
    for (std::vector<std::int32_t>& cell : cells_)
        cell.clear();
    outside_.clear();
    // Minimum above maximum marks the grid as empty; File widens the bounds from there.
    minColumn_ = kColumns;
    maxColumn_ = -1;
    minRow_ = kRows;
    maxRow_ = -1;
    maxRadius_ = 0.0f;
    refile_ = false;
    for (std::size_t i = 0; i < units_.size(); ++i)
        File(static_cast<std::int32_t>(i));
}

void UnitSearchIndex::Watch(std::size_t index) {
    RUnit* unit = units_[index].Get();
    if (unit == nullptr) return;
    engine::Transform& transform = unit->GetObject().GetTransform();
    transform.SetWatcher(this, static_cast<std::int32_t>(index), kWatch);
    positions_[index] = transform.GetPosition();
    queued_[index] = 0;
}

void UnitSearchIndex::Unwatch(std::size_t index) {
    RUnit* unit = units_[index].Get();
    if (unit == nullptr) return;
    engine::Transform& transform = unit->GetObject().GetTransform();
    // A transform that another watcher has since taken over is left to it.
    if (transform.GetWatcher() == this) transform.SetWatcher(nullptr);
}

void UnitSearchIndex::UnwatchAll() {
    for (std::size_t i = 0; i < units_.size(); ++i)
        Unwatch(i);
}

}  // namespace Ruvan
