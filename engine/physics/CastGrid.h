#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/SpatialHash.h"

namespace engine {

class Collider;
struct Shape;

// A flat copy of the broad phase for casts: each collider's box, bits and round solid, filed by the
// ground cells it covers in one run per cell of a dense grid. It is made again when the first cast
// after a change asks for it, so the many casts of a frame read contiguous runs and the copied
// solids beside them, with no hashing, no visit stamps and no trip to the colliders' proxies.
// A query gives the same colliders as the spatial hash it copies (for any box without NaN).
class CastGrid {
  public:
    // One collider, once: a cache line each, all that a cast reads of it after the cells' ground
    // test (the rest of the box test, its bits, and what a sweep reads first).
    struct alignas(64) Item {
        Vector3 p0{0.0f};  // the round solid's core and radius, as in Shape
        float radius = 0.0f;
        Vector3 p1{0.0f};
        std::uint32_t serial = 0;
        Vector3 ba{0.0f};  // the core's vector p1 - p0 and its squared length, worked out once
        float baba = 0.0f;
        float minY = 0.0f, maxY = 0.0f;  // the box's height
        std::uint32_t bits = 0;
        bool round = false;  // a sphere or capsule (else the proxy's shape is read)
        bool trigger = false;
    };
    static_assert(sizeof(Item) == 64);

    explicit CastGrid(const SpatialHash& cells) : cells_(cells) {}

    // Starts a new copy; Add each collider, then Finish.
    void Clear();
    void Add(int proxy, const Aabb& bounds, std::uint32_t bits, const Shape& shape, std::uint32_t serial,
             Collider* collider, bool trigger);
    void Finish();

    // Calls visit(index, item) once for every collider whose box meets `bounds` and whose bits share
    // one with `mask`, and returns true; returns false, visiting nothing, where the copy cannot
    // answer (a query over very many cells, or colliders spread too far for a dense grid).
    // ColliderOf(index) and ProxyOf(index) name what was visited.
    template <typename F>
    bool Query(const Aabb& bounds, std::uint32_t mask, F&& visit) const {
        const SpatialHash::Cells c = cells_.CellsOf(bounds);
        if (!dense_ || c.Count() > SpatialHash::kMaxQueryCells) return false;
        // A NaN on the ground would meet the unused places too: the hash answers such a query.
        if (HasNaNOnGround(bounds)) return false;
        for (const Large& l : large_)
            if ((l.bits & mask) != 0 && l.bounds.Intersects(bounds)) visit(l.item, items_[l.item]);
        // The query's values held apart from the caller's box, which a visit may write beside.
        const Probe probe(bounds);
        const float minY = bounds.min.y;
        const float maxY = bounds.max.y;
        const int x0 = std::max(c.x0, x0_);
        const int x1 = std::min(c.x1, x1_);
        const int z0 = std::max(c.z0, z0_);
        const int z1 = std::min(c.z1, z1_);
        if (z0 > z1) return true;
        for (int x = x0; x <= x1; ++x) {
            // A collider is reported from the first of its cells the query covers: in a later
            // column only those whose first column this is, and the same for rows. The cells of
            // one column's rows lie in one run of blocks: the query's first row (when the grid
            // holds it) takes every row, the blocks after it only their colliders' first rows.
            const std::size_t first = static_cast<std::size_t>(x - x0_) * static_cast<std::size_t>(depth_) +
                                      static_cast<std::size_t>(z0 - z0_);
            const std::uint32_t end = starts_[first + static_cast<std::size_t>(z1 - z0) + 1];
            const std::uint32_t laterRows = z0 == c.z0 ? starts_[first + 1] : starts_[first];
            const unsigned anyColumn = x == c.x0 ? 0xFu : 0u;
            for (std::uint32_t b = starts_[first]; b != end; ++b) {
                const unsigned firsts = firsts_[b];
                const unsigned anyRow = b < laterRows ? 0xFu : 0u;
                unsigned hits =
                    MeetsGround(blocks_[b], probe) & (firsts | anyColumn) & ((firsts >> 4) | anyRow);
                for (; hits != 0; hits &= hits - 1) {
                    const std::uint32_t index = itemsOf_[b].item[std::countr_zero(hits)];
                    const Item& item = items_[index];
                    // The rest of the hash's tests: bits, then above or below.
                    if ((item.bits & mask) == 0 || item.minY > maxY || item.maxY < minY) continue;
                    visit(index, item);
                }
            }
        }
        return true;
    }
    Collider* ColliderOf(std::uint32_t index) const { return owners_[index].collider; }
    // A reference to it made when it was added, so a result takes one without reading the collider.
    const Ref<Collider>& RefOf(std::uint32_t index) const { return owners_[index].ref; }
    int ProxyOf(std::uint32_t index) const { return proxies_[index]; }

  private:
    // Dense grids larger than this are not made: the colliders are too far apart.
    static constexpr std::int64_t kMaxGridCells = 16384;

    // The ground extents of four colliders of one cell's run, field by field, so one test covers
    // the four: a cache line. The test is the hash's: a box misses when minX, minZ, -maxX or -maxZ is
    // greater than the query's maxX, maxZ, -minX or -minZ. The rest (height, bits) is the item's,
    // read only for what meets the query on the ground.
    struct alignas(64) Block {
        float minX[4], minZ[4], negMaxX[4], negMaxZ[4];
    };
    static_assert(sizeof(Block) == 64);
    // Beside each block: its places' items (unused places meet no query: see Finish).
    struct alignas(16) Items {
        std::uint32_t item[4];
    };
    static bool HasNaNOnGround(const Aabb& b) {
#if defined(__SSE2__)
        const __m128 ground = _mm_setr_ps(b.min.x, b.min.z, b.max.x, b.max.z);
        return _mm_movemask_ps(_mm_cmpunord_ps(ground, ground)) != 0;
#else
        return b.min.x != b.min.x || b.min.z != b.min.z || b.max.x != b.max.x || b.max.z != b.max.z;
#endif
    }
    // A query's ground extent as the block test reads it.
    struct Probe {
        explicit Probe(const Aabb& q) : maxX(q.max.x), maxZ(q.max.z), negMinX(-q.min.x), negMinZ(-q.min.z) {}
        float maxX, maxZ, negMinX, negMinZ;
#if defined(__SSE2__)
        __m128 wideMaxX = _mm_set1_ps(maxX), wideMaxZ = _mm_set1_ps(maxZ);
        __m128 wideNegMinX = _mm_set1_ps(negMinX), wideNegMinZ = _mm_set1_ps(negMinZ);
#endif
    };
    // The places of a block that meet the query on the ground, as bits.
    static unsigned MeetsGround(const Block& k, const Probe& q) {
#if defined(__SSE2__)
        __m128 miss = _mm_cmpgt_ps(_mm_load_ps(k.minX), q.wideMaxX);
        miss = _mm_or_ps(miss, _mm_cmpgt_ps(_mm_load_ps(k.minZ), q.wideMaxZ));
        miss = _mm_or_ps(miss, _mm_cmpgt_ps(_mm_load_ps(k.negMaxX), q.wideNegMinX));
        miss = _mm_or_ps(miss, _mm_cmpgt_ps(_mm_load_ps(k.negMaxZ), q.wideNegMinZ));
        return static_cast<unsigned>(_mm_movemask_ps(miss)) ^ 0xFu;
#else
        unsigned keep = 0;
        for (int i = 0; i < 4; ++i) {
            const bool miss = k.minX[i] > q.maxX || k.minZ[i] > q.maxZ || k.negMaxX[i] > q.negMinX ||
                              k.negMaxZ[i] > q.negMinZ;
            if (!miss) keep |= 1u << i;
        }
        return keep;
#endif
    }
    // A collider too large for the cells, tested by every query.
    struct Large {
        Aabb bounds;
        std::uint32_t bits;
        std::uint32_t item;
    };
    struct Pending {
        SpatialHash::Cells cells;
        Aabb bounds;
        std::uint32_t item;
    };

    const SpatialHash& cells_;
    struct Owner {
        Collider* collider;
        Ref<Collider> ref;
    };
    std::vector<Item> items_;
    // Beside the items: read only for what a cast finds, and for boxes.
    std::vector<Owner> owners_;
    std::vector<int> proxies_;
    std::vector<Large> large_;
    std::vector<Pending> pending_;
    std::vector<Block> blocks_;
    std::vector<Items> itemsOf_;
    // Per block: bit i when place i is its collider's first column, bit 4 + i its first row.
    std::vector<std::uint8_t> firsts_;
    std::vector<std::uint32_t> starts_;  // each cell's first block, and the end
    std::vector<std::uint32_t> fill_;    // while filling: each cell's colliders so far
    int x0_ = 0, z0_ = 0, x1_ = -1, z1_ = -1;
    int depth_ = 0;  // cells along z
    bool dense_ = false;
};

}  // namespace engine
