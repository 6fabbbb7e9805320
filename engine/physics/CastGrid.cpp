/*
 * Lays colliders out as a dense grid of ground cells, each cell owning one contiguous run of
 * four-place blocks. Clear, Add for each collider, then Finish is the required order: Add only
 * records items and the range of cells they span, and Finish counts, sizes and fills the runs once
 * that range is known. Where the range is too large, dense_ stays false and Query declines to
 * answer.
 */
#include "engine/physics/CastGrid.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Shape.h"

namespace engine {

void CastGrid::Clear() {
    items_.clear();
    owners_.clear();
    proxies_.clear();
    large_.clear();
    pending_.clear();
    blocks_.clear();
    itemsOf_.clear();
    firsts_.clear();
    starts_.clear();
    x0_ = z0_ = 0;
    x1_ = z1_ = -1;
    depth_ = 0;
    dense_ = false;
}

void CastGrid::Add(int proxy, const Aabb& bounds, std::uint32_t bits, const Shape& shape,
                   std::uint32_t serial, Collider* collider, bool trigger) {
    const SpatialHash::Cells cells = cells_.CellsOf(bounds);
    // The items, owners and proxies are pushed together, so this one index names the same collider
    // in all three.
    const auto index = static_cast<std::uint32_t>(items_.size());
    Item item;
    item.p0 = shape.p0;
    item.radius = shape.radius;
    item.p1 = shape.p1;
    item.ba = shape.p1 - shape.p0;
    item.baba = glm::dot(item.ba, item.ba);
    item.serial = serial;
    item.minY = bounds.min.y;
    item.maxY = bounds.max.y;
    item.bits = bits;
    item.round = !shape.IsBox();
    item.trigger = trigger;
    items_.push_back(item);
    owners_.push_back({collider, Ref<Collider>(collider)});
    proxies_.push_back(proxy);
    // As the hash files it: a box over too many cells is tested by every query.
    if (cells.Count() > SpatialHash::kMaxEntryCells) {
        large_.push_back({bounds, bits, index});
        return;
    }
    // The first collider sets the range outright; merging with the cleared values would stretch it
    // to cells 0 and -1. Large colliders never widen it.
    if (pending_.empty()) {
        x0_ = cells.x0;
        z0_ = cells.z0;
        x1_ = cells.x1;
        z1_ = cells.z1;
    } else {
        x0_ = std::min(x0_, cells.x0);
        z0_ = std::min(z0_, cells.z0);
        x1_ = std::max(x1_, cells.x1);
        z1_ = std::max(z1_, cells.z1);
    }
    pending_.push_back({cells, bounds, index});
}

void CastGrid::Finish() {
    if (pending_.empty()) {
        // Large colliders only, or none: one empty cell.
        x0_ = z0_ = x1_ = z1_ = 0;
        depth_ = 1;
        // Two equal starts make the cell's run empty, so Query stays valid and tests just the
        // large colliders.
        starts_.assign(2, 0u);
        dense_ = true;
        return;
    }
    // Widened before subtracting, so cells far apart cannot overflow an int.
    const std::int64_t width = static_cast<std::int64_t>(x1_) - x0_ + 1;
    const std::int64_t depth = static_cast<std::int64_t>(z1_) - z0_ + 1;
    dense_ = width * depth <= kMaxGridCells;
    if (!dense_) return;
    depth_ = static_cast<int>(depth);
    const auto cellCount = static_cast<std::size_t>(width * depth);
    // Cells of one column are consecutive along z, which lets Query read several rows as a single
    // run of blocks.
    auto cellOf = [this](int x, int z) {
        return static_cast<std::size_t>(x - x0_) * static_cast<std::size_t>(depth_) +
               static_cast<std::size_t>(z - z0_);
    };
    // Colliders per cell, then each cell's first block (its run rounded up to whole blocks), then
    // the runs filled in the order the colliders came.
    fill_.assign(cellCount, 0u);
    for (const Pending& p : pending_)
        for (int x = p.cells.x0; x <= p.cells.x1; ++x)
            for (int z = p.cells.z0; z <= p.cells.z1; ++z)
                ++fill_[cellOf(x, z)];
    starts_.resize(cellCount + 1);
    starts_[0] = 0;
    // Five colliders take (5 + 3) / 4 = 2 blocks; an empty cell takes none, its start equalling
    // the next one.
    for (std::size_t i = 0; i < cellCount; ++i)
        starts_[i + 1] = starts_[i] + (fill_[i] + 3) / 4;
    // Unused places lie at infinity: only a query spanning every column or row would meet them,
    // and such a query covers too many cells for the grid.
    constexpr float kFar = std::numeric_limits<float>::infinity();
    const Block empty{{kFar, kFar, kFar, kFar},
                      {kFar, kFar, kFar, kFar},
                      {kFar, kFar, kFar, kFar},
                      {kFar, kFar, kFar, kFar}};
    blocks_.assign(starts_[cellCount], empty);
    itemsOf_.assign(starts_[cellCount], Items{{0, 0, 0, 0}});
    firsts_.assign(starts_[cellCount], std::uint8_t{0});
    // The counts have sized the runs; from here the same array is each cell's next free place.
    std::fill(fill_.begin(), fill_.end(), 0u);
    for (const Pending& p : pending_) {
        const Aabb& b = p.bounds;
        for (int x = p.cells.x0; x <= p.cells.x1; ++x) {
            for (int z = p.cells.z0; z <= p.cells.z1; ++z) {
                const std::size_t cell = cellOf(x, z);
                // The sixth collider of a cell has n = 5: second block, place 1.
                const std::uint32_t n = fill_[cell]++;
                Block& block = blocks_[starts_[cell] + n / 4];
                const std::uint32_t i = n % 4;
                block.minX[i] = b.min.x;
                block.minZ[i] = b.min.z;
                // Stored negated so that all four ground tests are the same "greater than"
                // comparison.
                block.negMaxX[i] = -b.max.x;
                block.negMaxZ[i] = -b.max.z;
                const std::size_t at = starts_[cell] + n / 4;
                itemsOf_[at].item[i] = p.item;
                // Four places share the byte, hence the |=. Place 2 sets bit 4 in its collider's
                // first column and 64 in its first row, by which Query reports a collider filed in
                // several cells once.
                firsts_[at] |= static_cast<std::uint8_t>((x == p.cells.x0 ? 1u << i : 0u) |
                                                         (z == p.cells.z0 ? 16u << i : 0u));
            }
        }
    }
}

}  // namespace engine
