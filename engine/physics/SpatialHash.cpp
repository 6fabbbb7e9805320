#include "engine/physics/SpatialHash.h"

#include <algorithm>

namespace engine {

SpatialHash::SpatialHash(float cellSize)
    : inverseCell_(1.0f / std::max(cellSize, 0.01f)), buckets_(kBucketCount) {}

void SpatialHash::Insert(int id, const Aabb& bounds, std::uint32_t bits) {
    if (id >= static_cast<int>(entries_.size())) {
        entries_.resize(static_cast<std::size_t>(id) + 1);
        stamps_.resize(entries_.size(), 0);
    }
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.livePos >= 0) Remove(id);
    e.bounds = bounds;
    e.bits = bits;
    e.cells = CellsOf(bounds);
    e.large = e.cells.Count() > kMaxEntryCells;
    e.livePos = static_cast<int>(live_.size());
    live_.push_back(id);
    Link(id);
}

void SpatialHash::Update(int id, const Aabb& bounds) {
    Entry& e = entries_[static_cast<std::size_t>(id)];
    const Cells cells = CellsOf(bounds);
    e.bounds = bounds;
    if (cells == e.cells) {
        RefreshSlots(id);
        return;
    }
    Unlink(id);
    e.cells = cells;
    e.large = cells.Count() > kMaxEntryCells;
    Link(id);
}

void SpatialHash::SetBits(int id, std::uint32_t bits) {
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.bits == bits) return;
    e.bits = bits;
    RefreshSlots(id);
}

void SpatialHash::RefreshSlots(int id) {
    const Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.large) return;
    const Slot slot = MakeSlot(id, e);
    for (int x = e.cells.x0; x <= e.cells.x1; ++x) {
        for (int z = e.cells.z0; z <= e.cells.z1; ++z) {
            for (Slot& s : buckets_[Bucket(x, z)]) {
                if (s.id != id) continue;
                s = slot;
                break;
            }
        }
    }
}

void SpatialHash::Remove(int id) {
    if (!Contains(id)) return;
    Entry& e = entries_[static_cast<std::size_t>(id)];
    Unlink(id);
    const int last = live_.back();
    live_[static_cast<std::size_t>(e.livePos)] = last;
    entries_[static_cast<std::size_t>(last)].livePos = e.livePos;
    live_.pop_back();
    e.livePos = -1;
}

bool SpatialHash::Contains(int id) const {
    return id >= 0 && id < static_cast<int>(entries_.size()) &&
           entries_[static_cast<std::size_t>(id)].livePos >= 0;
}

void SpatialHash::Link(int id) {
    const Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.large) {
        large_.push_back(id);
        return;
    }
    const Slot slot = MakeSlot(id, e);
    for (int x = e.cells.x0; x <= e.cells.x1; ++x) {
        for (int z = e.cells.z0; z <= e.cells.z1; ++z) {
            auto& bucket = buckets_[Bucket(x, z)];
            // Two cells of one box may share a bucket: keep the id there once.
            if (std::none_of(bucket.begin(), bucket.end(), [id](const Slot& s) { return s.id == id; }))
                bucket.push_back(slot);
        }
    }
}

void SpatialHash::Unlink(int id) {
    const Entry& e = entries_[static_cast<std::size_t>(id)];
    auto drop = [](auto& list, auto matches) {
        auto it = std::find_if(list.begin(), list.end(), matches);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.large) {
        drop(large_, [id](int other) { return other == id; });
        return;
    }
    for (int x = e.cells.x0; x <= e.cells.x1; ++x)
        for (int z = e.cells.z0; z <= e.cells.z1; ++z)
            drop(buckets_[Bucket(x, z)], [id](const Slot& s) { return s.id == id; });
}

std::uint32_t SpatialHash::NextStamp() {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace engine
