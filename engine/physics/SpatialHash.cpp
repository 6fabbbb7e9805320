/*
 * Keeps each id's box and bits in an entry and copies them into slots in hashed cell buckets.
 * Insert and Update work out the covered cells, and Link files the entry in those buckets or,
 * above kMaxEntryCells, in the large list. Unlink undoes this by the same cells and flag, so it
 * has to run before either changes. A change that leaves the cells alone still has to reach the
 * copies, which is the work of RefreshSlots.
 */
#include "engine/physics/SpatialHash.h"

#include <algorithm>
#include <cassert>

namespace engine {

// The lower limit keeps the inverse finite and positive for a zero or negative size. A size of 2
// gives 0.5, so x = 5 falls in cell 2 and x = -1 in cell -1.
SpatialHash::SpatialHash(float cellSize)
    : inverseCell_(1.0f / std::max(cellSize, 0.01f)), buckets_(kBucketCount) {}

void SpatialHash::Insert(int id, const Aabb& bounds, std::uint32_t bits) {
    // Ids are used directly as indices, so they must be zero or more. Inserting id 9 first makes
    // ten entries, nine of them absent with livePos -1.
    if (id >= static_cast<int>(entries_.size())) {
        entries_.resize(static_cast<std::size_t>(id) + 1);
        stamps_.resize(entries_.size(), 0);
    }
    Entry& e = entries_[static_cast<std::size_t>(id)];
    // Inserting a live id replaces it: its old links go while e still holds the old cells. Remove
    // resizes nothing, so the reference stays valid.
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
    // Unlink finds the slots by the old cells and the old large flag, so both are replaced only
    // after it.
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
    // A large entry has no slots; queries read its box and bits from the entry itself.
    if (e.large) return;
    const Slot slot = MakeSlot(id, e);
    int k = 0;
    for (int x = e.cells.x0; x <= e.cells.x1; ++x) {
        for (int z = e.cells.z0; z <= e.cells.z1; ++z, ++k) {
            auto& bucket = buckets_[Bucket(x, z)];
            if (k < kKeptPlaces) {
                // Cells that share a bucket hold the same place, so the slot is just written there
                // twice.
                assert(bucket[e.at[k]].id == id);
                bucket[e.at[k]] = slot;
                continue;
            }
            for (Slot& s : bucket) {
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
    // If id is itself the last one, these two writes change nothing. livePos is cleared after
    // them, or the second would bring it back.
    live_[static_cast<std::size_t>(e.livePos)] = last;
    entries_[static_cast<std::size_t>(last)].livePos = e.livePos;
    live_.pop_back();
    e.livePos = -1;
}

bool SpatialHash::Contains(int id) const {
    return id >= 0 && id < static_cast<int>(entries_.size()) &&
           entries_[static_cast<std::size_t>(id)].livePos >= 0;
}

std::size_t SpatialHash::BucketOfCell(const Entry& e, int k) const {
    // Cells are numbered with z running fastest. With z from 3 to 5 the depth is 3, so k = 4 is
    // the cell at x0 + 1, z = 4.
    const int depth = e.cells.z1 - e.cells.z0 + 1;
    return Bucket(e.cells.x0 + k / depth, e.cells.z0 + k % depth);
}

bool SpatialHash::SharesEarlierBucket(const Entry& e, int k) const {
    const std::size_t bucket = BucketOfCell(e, k);
    for (int j = 0; j < k; ++j)
        if (BucketOfCell(e, j) == bucket) return true;
    return false;
}

void SpatialHash::Link(int id) {
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.large) {
        large_.push_back(id);
        return;
    }
    const Slot slot = MakeSlot(id, e);
    int k = 0;
    for (int x = e.cells.x0; x <= e.cells.x1; ++x) {
        for (int z = e.cells.z0; z <= e.cells.z1; ++z, ++k) {
            auto& bucket = buckets_[Bucket(x, z)];
            // Two cells of one box may share a bucket: keep the id there once.
            if (k < kKeptPlaces) {
                int earlier = -1;
                for (int j = 0; j < k && earlier < 0; ++j)
                    if (BucketOfCell(e, j) == Bucket(x, z)) earlier = j;
                if (earlier >= 0) {
                    // The place is kept for a shared bucket too, because RefreshSlots writes
                    // through it without checking for sharing.
                    e.at[k] = e.at[earlier];
                    continue;
                }
                e.at[k] = static_cast<std::uint32_t>(bucket.size());
                bucket.push_back(slot);
                continue;
            }
            // From the fifth cell on no place is kept, so the bucket is searched instead. A second
            // slot here would go stale, as RefreshSlots rewrites just the first it finds.
            if (std::none_of(bucket.begin(), bucket.end(), [id](const Slot& s) { return s.id == id; }))
                bucket.push_back(slot);
        }
    }
}

void SpatialHash::Unlink(int id) {
    const Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.large) {
        auto it = std::find(large_.begin(), large_.end(), id);
        if (it == large_.end()) return;
        *it = large_.back();
        large_.pop_back();
        return;
    }
    int k = 0;
    for (int x = e.cells.x0; x <= e.cells.x1; ++x) {
        for (int z = e.cells.z0; z <= e.cells.z1; ++z, ++k) {
            const std::size_t b = Bucket(x, z);
            auto& bucket = buckets_[b];
            std::size_t place;
            if (k < kKeptPlaces) {
                if (SharesEarlierBucket(e, k)) continue;  // dropped with the earlier cell
                // Read only after the sharing check: once the earlier cell's slot is gone, this
                // index could name another id's slot or lie past the end.
                place = e.at[k];
                assert(bucket[place].id == id);
            } else {
                auto it =
                    std::find_if(bucket.begin(), bucket.end(), [id](const Slot& s) { return s.id == id; });
                // Not found means that an earlier cell of this box shared the bucket and has
                // already dropped the slot.
                if (it == bucket.end()) continue;
                place = static_cast<std::size_t>(it - bucket.begin());
            }
            // The last slot takes the dropped one's place; its entry learns where it went.
            if (place + 1 != bucket.size()) {
                bucket[place] = bucket.back();
                Entry& moved = entries_[static_cast<std::size_t>(bucket[place].id)];
                const int kept = static_cast<int>(std::min<std::int64_t>(moved.cells.Count(), kKeptPlaces));
                // Dropping place 0 of a bucket holding ids 7, 3, 9 leaves 9, 3, and the entry of 9
                // changes its place from 2 to 0. The loop runs on after a match since several of
                // its kept cells may share this bucket.
                for (int j = 0; j < kept; ++j)
                    if (BucketOfCell(moved, j) == b) moved.at[j] = static_cast<std::uint32_t>(place);
            }
            bucket.pop_back();
        }
    }
}

std::uint32_t SpatialHash::NextStamp() {
    // Stamp 0 means never visited. When the counter wraps, old stamps could equal new ones and
    // hide ids from a query, so all are cleared and counting restarts at 1.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace engine
