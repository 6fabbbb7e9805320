#include "engine/physics/SpatialHash.h"

#include <algorithm>
#include <cmath>

namespace engine {

SpatialHash::SpatialHash(float cellSize)
    : inverseCell_(1.0f / std::max(cellSize, 0.01f)), buckets_(kBucketCount) {}

int SpatialHash::CellCoord(float v) const {
    const float c = std::floor(v * inverseCell_);
    if (std::isnan(c)) return 0;
    // Far-away or infinite extents clamp to a coordinate that never overflows.
    return static_cast<int>(std::clamp(c, -1e6f, 1e6f));
}

SpatialHash::Cells SpatialHash::CellsOf(const Aabb& b) const {
    return {CellCoord(b.min.x), CellCoord(b.min.z), CellCoord(b.max.x), CellCoord(b.max.z)};
}

void SpatialHash::Insert(int id, const Aabb& bounds) {
    if (id >= static_cast<int>(entries_.size())) entries_.resize(static_cast<std::size_t>(id) + 1);
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.livePos >= 0) Remove(id);
    e.bounds = bounds;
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
    if (cells == e.cells) return;
    Unlink(id);
    e.cells = cells;
    e.large = cells.Count() > kMaxEntryCells;
    Link(id);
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
    for (int x = e.cells.x0; x <= e.cells.x1; ++x) {
        for (int z = e.cells.z0; z <= e.cells.z1; ++z) {
            auto& bucket = buckets_[Bucket(x, z)];
            // Two cells of one box may share a bucket: keep the id there once.
            if (std::find(bucket.begin(), bucket.end(), id) == bucket.end()) bucket.push_back(id);
        }
    }
}

void SpatialHash::Unlink(int id) {
    const Entry& e = entries_[static_cast<std::size_t>(id)];
    auto drop = [id](std::vector<int>& list) {
        auto it = std::find(list.begin(), list.end(), id);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.large) {
        drop(large_);
        return;
    }
    for (int x = e.cells.x0; x <= e.cells.x1; ++x)
        for (int z = e.cells.z0; z <= e.cells.z1; ++z)
            drop(buckets_[Bucket(x, z)]);
}

std::uint32_t SpatialHash::NextStamp() {
    if (++stamp_ == 0) {
        for (Entry& e : entries_)
            e.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace engine
