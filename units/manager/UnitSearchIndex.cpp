#include "units/manager/UnitSearchIndex.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

UnitSearchIndex::UnitSearchIndex(UnitSearchIndex&& other) noexcept {
    *this = std::move(other);
}

UnitSearchIndex& UnitSearchIndex::operator=(UnitSearchIndex&& other) noexcept {
    if (this == &other) return *this;
    UnwatchAll();
    other.Refresh();
    positions_ = std::move(other.positions_);
    radii_ = std::move(other.radii_);
    units_ = std::move(other.units_);
    queued_ = std::move(other.queued_);
    moved_.clear();
    other.positions_.clear();
    other.radii_.clear();
    other.units_.clear();
    other.queued_.clear();
    other.moved_.clear();
    for (std::size_t i = 0; i < units_.size(); ++i)
        Watch(i);
    return *this;
}

UnitSearchIndex::~UnitSearchIndex() {
    UnwatchAll();
}

void UnitSearchIndex::Add(RUnit& unit) {
    units_.emplace_back(&unit);
    radii_.push_back(unit.GetCapsuleRadius());
    queued_.push_back(0);
    positions_.push_back(Vector3(0.0f));
    Watch(units_.size() - 1);
}

void UnitSearchIndex::Erase(std::size_t index) {
    if (index >= units_.size()) return;
    // Slots move up; the positions of moved units are taken first, while the slots still match.
    Refresh();
    Unwatch(index);
    positions_.erase(positions_.begin() + static_cast<std::ptrdiff_t>(index));
    radii_.erase(radii_.begin() + static_cast<std::ptrdiff_t>(index));
    units_.erase(units_.begin() + static_cast<std::ptrdiff_t>(index));
    queued_.erase(queued_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < units_.size(); ++i)
        if (RUnit* unit = units_[i].Get(); unit != nullptr)
            unit->GetObject().GetTransform().SetWatcher(this, static_cast<std::int32_t>(i));
}

void UnitSearchIndex::Clear() {
    UnwatchAll();
    positions_.clear();
    radii_.clear();
    units_.clear();
    queued_.clear();
    moved_.clear();
}

void UnitSearchIndex::TransformChanged(std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= queued_.size() || queued_[slot] != 0) return;
    queued_[slot] = 1;
    moved_.push_back(slot);
}

void UnitSearchIndex::Refresh() {
    for (const std::int32_t slot : moved_) {
        if (static_cast<std::size_t>(slot) >= units_.size()) continue;
        queued_[slot] = 0;
        // Reading the position is what makes the transform tell of its next move.
        if (const RUnit* unit = units_[slot].Get(); unit != nullptr)
            positions_[slot] = unit->GetObject().GetTransform().GetPosition();
    }
    moved_.clear();
}

void UnitSearchIndex::Watch(std::size_t index) {
    RUnit* unit = units_[index].Get();
    if (unit == nullptr) return;
    engine::Transform& transform = unit->GetObject().GetTransform();
    transform.SetWatcher(this, static_cast<std::int32_t>(index));
    positions_[index] = transform.GetPosition();
    queued_[index] = 0;
}

void UnitSearchIndex::Unwatch(std::size_t index) {
    RUnit* unit = units_[index].Get();
    if (unit == nullptr) return;
    engine::Transform& transform = unit->GetObject().GetTransform();
    if (transform.GetWatcher() == this) transform.SetWatcher(nullptr);
}

void UnitSearchIndex::UnwatchAll() {
    for (std::size_t i = 0; i < units_.size(); ++i)
        Unwatch(i);
}

}  // namespace Ruvan
