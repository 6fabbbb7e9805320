#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Math.h"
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
    // One collider, once: a cache line each, what a sweep reads first.
    struct alignas(64) Item {
        Vector3 p0{0.0f};  // the round solid's core and radius, as in Shape
        float radius = 0.0f;
        Vector3 p1{0.0f};
        std::uint32_t serial = 0;
        Vector3 ba{0.0f};  // the core's vector p1 - p0 and its squared length, worked out once
        float baba = 0.0f;
        Collider* collider = nullptr;
        int proxy = -1;
        bool round = false;  // a sphere or capsule (else the proxy's shape is read)
        bool trigger = false;
    };

    explicit CastGrid(const SpatialHash& cells) : cells_(cells) {}

    // Starts a new copy; Add each collider, then Finish.
    void Clear();
    void Add(int proxy, const Aabb& bounds, std::uint32_t bits, const Shape& shape, std::uint32_t serial,
             Collider* collider, bool trigger);
    void Finish();

    // Calls visit(item) once for every collider whose box meets `bounds` and whose bits share one
    // with `mask`, and returns true; returns false, visiting nothing, where the copy cannot answer
    // (a query over very many cells, or colliders spread too far for a dense grid).
    template <typename F>
    bool Query(const Aabb& bounds, std::uint32_t mask, F&& visit) const {
        const SpatialHash::Cells c = cells_.CellsOf(bounds);
        if (!dense_ || c.Count() > SpatialHash::kMaxQueryCells) return false;
        for (const Large& l : large_)
            if ((l.bits & mask) != 0 && l.bounds.Intersects(bounds)) visit(items_[l.item]);
        const int x0 = std::max(c.x0, x0_);
        const int x1 = std::min(c.x1, x1_);
        const int z0 = std::max(c.z0, z0_);
        const int z1 = std::min(c.z1, z1_);
        for (int x = x0; x <= x1; ++x) {
            const std::size_t row = static_cast<std::size_t>(x - x0_) * static_cast<std::size_t>(depth_);
            for (int z = z0; z <= z1; ++z) {
                // A collider is reported from the first of its cells the query covers: in a later
                // column only those whose first column this is, and the same for rows.
                const std::uint32_t need = (x != c.x0 ? kFirstX : 0u) | (z != c.z0 ? kFirstZ : 0u);
                const std::size_t cell = row + static_cast<std::size_t>(z - z0_);
                for (std::uint32_t b = starts_[cell]; b != starts_[cell + 1]; ++b) {
                    const Block& block = blocks_[b];
                    for (unsigned hits = Meets(block, bounds, mask, need); hits != 0; hits &= hits - 1)
                        visit(items_[block.item[std::countr_zero(hits)]]);
                }
            }
        }
        return true;
    }

  private:
    // Dense grids larger than this are not made: the colliders are too far apart.
    static constexpr std::int64_t kMaxGridCells = 16384;
    static constexpr std::uint32_t kFirstX = 1;  // the collider's first column is this cell's
    static constexpr std::uint32_t kFirstZ = 2;  // its first row is this cell's

    // Four colliders of one cell's run, field by field, so one test covers the four. The tests are
    // the hash's: a box misses when minX, minZ, -maxX or -maxZ is greater than the query's maxX,
    // maxZ, -minX or -minZ, or it lies above or below it. Unused places have no bits.
    struct alignas(16) Block {
        float minX[4], minZ[4], negMaxX[4], negMaxZ[4], minY[4], maxY[4];
        std::uint32_t bits[4];
        std::uint32_t first[4];  // kFirstX, kFirstZ
        std::uint32_t item[4];
    };
    // The places of a block whose collider is to be visited, as bits.
    static unsigned Meets(const Block& k, const Aabb& q, std::uint32_t mask, std::uint32_t need) {
#if defined(__SSE2__)
        __m128 miss = _mm_cmpgt_ps(_mm_load_ps(k.minX), _mm_set1_ps(q.max.x));
        miss = _mm_or_ps(miss, _mm_cmpgt_ps(_mm_load_ps(k.minZ), _mm_set1_ps(q.max.z)));
        miss = _mm_or_ps(miss, _mm_cmpgt_ps(_mm_load_ps(k.negMaxX), _mm_set1_ps(-q.min.x)));
        miss = _mm_or_ps(miss, _mm_cmpgt_ps(_mm_load_ps(k.negMaxZ), _mm_set1_ps(-q.min.z)));
        miss = _mm_or_ps(miss, _mm_cmpgt_ps(_mm_load_ps(k.minY), _mm_set1_ps(q.max.y)));
        miss = _mm_or_ps(miss, _mm_cmplt_ps(_mm_load_ps(k.maxY), _mm_set1_ps(q.min.y)));
        const __m128i bits = _mm_load_si128(reinterpret_cast<const __m128i*>(k.bits));
        const __m128i off =
            _mm_cmpeq_epi32(_mm_and_si128(bits, _mm_set1_epi32(static_cast<int>(mask))), _mm_setzero_si128());
        const __m128i wanted = _mm_set1_epi32(static_cast<int>(need));
        const __m128i first = _mm_load_si128(reinterpret_cast<const __m128i*>(k.first));
        const __m128i here = _mm_cmpeq_epi32(_mm_and_si128(first, wanted), wanted);
        const __m128i keep = _mm_andnot_si128(_mm_or_si128(_mm_castps_si128(miss), off), here);
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(keep)));
#else
        unsigned keep = 0;
        for (int i = 0; i < 4; ++i) {
            const bool miss = k.minX[i] > q.max.x || k.minZ[i] > q.max.z || k.negMaxX[i] > -q.min.x ||
                              k.negMaxZ[i] > -q.min.z || k.minY[i] > q.max.y || k.maxY[i] < q.min.y;
            if (!miss && (k.bits[i] & mask) != 0 && (k.first[i] & need) == need) keep |= 1u << i;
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
        std::uint32_t bits;
        std::uint32_t item;
    };

    const SpatialHash& cells_;
    std::vector<Item> items_;
    std::vector<Large> large_;
    std::vector<Pending> pending_;
    std::vector<Block> blocks_;
    std::vector<std::uint32_t> starts_;  // each cell's first block, and the end
    std::vector<std::uint32_t> fill_;    // while filling: each cell's colliders so far
    int x0_ = 0, z0_ = 0, x1_ = -1, z1_ = -1;
    int depth_ = 0;  // cells along z
    bool dense_ = false;
};

}  // namespace engine
