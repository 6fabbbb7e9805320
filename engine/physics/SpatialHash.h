#pragma once

#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/Aabb.h"

namespace engine {

// The broad phase: boxes of ids hashed by the ground-plane (x, z) cells they cover. Heights are
// not hashed: the arena is flat, so cells hold few ids. Each cell keeps a copy of its ids' boxes and
// bits (what kind of thing an id is, such as its layer as a bit), so a query rejects most ids
// without looking further. Very large boxes go to a list that every query visits, and a query
// covering very many cells visits every id instead of the cells. Ids are visited in the same order
// for the same history of inserts, updates and removals.
class SpatialHash {
  public:
    explicit SpatialHash(float cellSize = 2.0f);

    void Insert(int id, const Aabb& bounds, std::uint32_t bits = ~0u);
    void Update(int id, const Aabb& bounds);
    void SetBits(int id, std::uint32_t bits);
    void Remove(int id);
    bool Contains(int id) const;
    const Aabb& GetBounds(int id) const { return entries_[static_cast<std::size_t>(id)].bounds; }
    std::uint32_t GetBits(int id) const { return entries_[static_cast<std::size_t>(id)].bits; }

    // Calls visit(id) once for every id whose box meets `bounds` and whose bits share one with
    // `mask`.
    template <typename F>
    void Query(const Aabb& bounds, F&& visit) {
        Query(bounds, ~0u, visit);
    }
    template <typename F>
    void Query(const Aabb& bounds, std::uint32_t mask, F&& visit) {
        const std::uint32_t stamp = NextStamp();
        auto once = [&](int id) {
            std::uint32_t& seen = stamps_[static_cast<std::size_t>(id)];
            if (seen == stamp) return;
            seen = stamp;
            visit(id);
        };
        auto consider = [&](int id) {
            const Entry& e = entries_[static_cast<std::size_t>(id)];
            if ((e.bits & mask) != 0 && e.bounds.Intersects(bounds)) once(id);
        };
        const Cells c = CellsOf(bounds);
        if (c.Count() > kMaxQueryCells) {
            for (int id : live_)
                consider(id);
            return;
        }
        for (int id : large_)
            consider(id);
        // The query's box in the slots' ground form: a slot misses it when any of its four ground
        // values is greater than the query's.
        const float ground[4] = {bounds.max.x, bounds.max.z, -bounds.min.x, -bounds.min.z};
#if defined(__SSE2__)
        const __m128 query = _mm_loadu_ps(ground);
#endif
        for (int x = c.x0; x <= c.x1; ++x) {
            for (int z = c.z0; z <= c.z1; ++z) {
                for (const Slot& s : buckets_[Bucket(x, z)]) {
                    if ((s.bits & mask) == 0) continue;
#if defined(__SSE2__)
                    if (_mm_movemask_ps(_mm_cmpgt_ps(_mm_loadu_ps(s.ground), query)) != 0) continue;
#else
                    if (s.ground[0] > ground[0] || s.ground[1] > ground[1] || s.ground[2] > ground[2] ||
                        s.ground[3] > ground[3])
                        continue;
#endif
                    if (s.minY > bounds.max.y || s.maxY < bounds.min.y) continue;
                    once(s.id);
                }
            }
        }
    }

    // Boxes covering more cells than this sit in the list every query visits.
    static constexpr int kMaxEntryCells = 64;
    // Queries covering more cells than this visit every box.
    static constexpr std::int64_t kMaxQueryCells = 1024;

    // The ground cells a box covers, first and last on each axis.
    struct Cells {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        std::int64_t Count() const {
            return static_cast<std::int64_t>(x1 - x0 + 1) * static_cast<std::int64_t>(z1 - z0 + 1);
        }
        bool operator==(const Cells&) const = default;
    };
    // The cells a box covers (a NaN coordinate counts as cell 0).
    Cells CellsOf(const Aabb& b) const {
#if defined(__SSE2__)
        // CellCoord of the four at once.
        const __m128 c =
            _mm_mul_ps(_mm_setr_ps(b.min.x, b.min.z, b.max.x, b.max.z), _mm_set1_ps(inverseCell_));
        // A NaN takes the upper bound from the min, then is cleared to 0.
        const __m128 kept =
            _mm_and_ps(_mm_max_ps(_mm_min_ps(c, _mm_set1_ps(1e6f)), _mm_set1_ps(-1e6f)), _mm_cmpord_ps(c, c));
        const __m128i toward = _mm_cvttps_epi32(kept);
        // Toward zero, then one less where that is above the value: a floor.
        const __m128i floor =
            _mm_add_epi32(toward, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(toward), kept)));
        alignas(16) int v[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(v), floor);
        return {v[0], v[1], v[2], v[3]};
#else
        return {CellCoord(b.min.x), CellCoord(b.min.z), CellCoord(b.max.x), CellCoord(b.max.z)};
#endif
    }
    // The cell of a coordinate; far-away, infinite and NaN coordinates clamp to one that never
    // overflows.
    int CellCoord(float v) const {
        const float c = v * inverseCell_;
        if (!(c >= -1e6f)) return c != c ? 0 : -1000000;
        if (c > 1e6f) return 1000000;
        const int i = static_cast<int>(c);  // toward zero: one less below it for a floor
        return static_cast<float>(i) > c ? i - 1 : i;
    }

  private:
    static constexpr std::uint32_t kBucketCount = 4096;

    // An entry keeps where its slot sits in the buckets of its first cells (in the order the loops
    // visit them), so a moved box rewrites its slots without searching its buckets.
    static constexpr int kKeptPlaces = 4;
    struct Entry {
        Aabb bounds;
        Cells cells;
        std::uint32_t bits = 0;
        int livePos = -1;  // index in live_, -1 when absent
        bool large = false;
        std::uint32_t at[kKeptPlaces] = {};  // the slot's index in the bucket of cell k
    };

    // An id in a bucket, with its box and bits. The ground extent is kept as minX, minZ, -maxX,
    // -maxZ, so one comparison of four floats against the query's tells whether the two meet.
    struct Slot {
        float ground[4];
        float minY, maxY;
        std::uint32_t bits;
        int id;
    };

    static Slot MakeSlot(int id, const Entry& e) {
        const Aabb& b = e.bounds;
        return {{b.min.x, b.min.z, -b.max.x, -b.max.z}, b.min.y, b.max.y, e.bits, id};
    }
    // Writes the entry's slot again into every bucket of its cells.
    void RefreshSlots(int id);
    std::size_t Bucket(int x, int z) const {
        const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
        return h & (kBucketCount - 1);
    }
    void Link(int id);
    void Unlink(int id);
    // Whether cell k of the entry (k < kKeptPlaces) shares its bucket with an earlier one of its
    // cells, and that cell's bucket.
    bool SharesEarlierBucket(const Entry& e, int k) const;
    std::size_t BucketOfCell(const Entry& e, int k) const;
    std::uint32_t NextStamp();

    float inverseCell_;
    std::vector<std::vector<Slot>> buckets_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> stamps_;  // the last query that visited each id
    std::vector<int> large_;
    std::vector<int> live_;
    std::uint32_t stamp_ = 0;
};

}  // namespace engine
