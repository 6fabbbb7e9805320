#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "engine/physics/CastGrid.h"
#include "engine/physics/DenseKeyMap.h"
#include "engine/physics/Shape.h"
#include "engine/physics/SpatialHash.h"

namespace {

using engine::Aabb;
using engine::Vector3;

// The spatial hash against a plain list under a long random history of inserts, moves (within and
// across cells), bit changes, removals and queries of every size, including boxes far away, huge
// boxes and queries covering more cells than it walks.
TEST(BroadphaseTest, SpatialHashFindsWhatAPlainSearchFinds) {
    std::mt19937 random(11);
    auto uniform = [&random](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    auto box = [&](float spread, float size) {
        const Vector3 c(uniform(-spread, spread), uniform(-1.0f, 2.0f), uniform(-spread, spread));
        const Vector3 e(uniform(0.0f, size), uniform(0.0f, 1.0f), uniform(0.0f, size));
        return Aabb::FromCenterExtents(c, e);
    };
    engine::SpatialHash hash(2.0f);
    struct Item {
        Aabb bounds;
        std::uint32_t bits;
    };
    std::map<int, Item> items;
    for (int round = 0; round < 4000; ++round) {
        const int id = static_cast<int>(random() % 200);
        const unsigned what = random() % 10;
        const bool present = items.contains(id);
        if (!present || what == 0) {
            // Mostly small boxes, sometimes huge ones that no cell list holds.
            const Aabb b = what == 0 && random() % 4 == 0 ? box(20.0f, 300.0f) : box(30.0f, 2.0f);
            const std::uint32_t bits = 1u << (random() % 4);
            hash.Insert(id, b, bits);
            items[id] = {b, bits};
        } else if (what <= 4) {
            Aabb b = items[id].bounds;
            const Vector3 step(uniform(-0.3f, 0.3f), 0.0f, uniform(-0.3f, 0.3f));
            b.min += step;
            b.max += step;
            hash.Update(id, b);
            items[id].bounds = b;
        } else if (what == 5) {
            const std::uint32_t bits = 1u << (random() % 4);
            hash.SetBits(id, bits);
            items[id].bits = bits;
        } else if (what == 6) {
            hash.Remove(id);
            items.erase(id);
        }
        const Aabb query = random() % 20 == 0 ? box(10.0f, 200.0f) : box(35.0f, 3.0f);
        const std::uint32_t mask = random() % 3 == 0 ? ~0u : (1u << (random() % 4)) | (1u << (random() % 4));
        std::vector<int> found;
        hash.Query(query, mask, [&found](int visited) { found.push_back(visited); });
        std::vector<int> expected;
        for (const auto& [key, item] : items)
            if ((item.bits & mask) != 0 && item.bounds.Intersects(query)) expected.push_back(key);
        std::vector<int> sorted = found;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "visited twice";
        ASSERT_EQ(sorted, expected) << "round " << round;
        for (const auto& [key, item] : items)
            ASSERT_TRUE(hash.Contains(key));
    }
}

// Boxes around cells whose neighbours share hash buckets (cells (-2957, 6) and (-2956, 7) share one,
// (-2956, 6) and (-2957, 7) another), moved, resized and removed in turn: every query still finds
// exactly the boxes a plain search finds, each once.
TEST(BroadphaseTest, SpatialHashKeepsBoxesWhoseCellsShareABucket) {
    std::mt19937 random(5);
    auto uniform = [&random](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const Vector3 corner(-5912.0f, 0.0f, 14.0f);  // where those four cells meet
    auto box = [&]() {
        const Vector3 c = corner + Vector3(uniform(-3.0f, 3.0f), uniform(0.0f, 1.0f), uniform(-3.0f, 3.0f));
        const Vector3 e(uniform(0.1f, 2.5f), 0.5f, uniform(0.1f, 2.5f));
        return Aabb::FromCenterExtents(c, e);
    };
    engine::SpatialHash hash(2.0f);
    std::map<int, Aabb> boxes;
    for (int round = 0; round < 3000; ++round) {
        const int id = static_cast<int>(random() % 24);
        const unsigned what = random() % 4;
        if (!boxes.contains(id) || what == 0) {
            boxes[id] = box();
            hash.Insert(id, boxes[id]);
        } else if (what == 1) {
            hash.Remove(id);
            boxes.erase(id);
        } else {
            boxes[id] = box();
            hash.Update(id, boxes[id]);
        }
        const Aabb query = box();
        std::vector<int> found;
        hash.Query(query, [&found](int visited) { found.push_back(visited); });
        std::sort(found.begin(), found.end());
        ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "visited twice";
        std::vector<int> expected;
        for (const auto& [key, b] : boxes)
            if (b.Intersects(query)) expected.push_back(key);
        ASSERT_EQ(found, expected) << "round " << round;
    }
}

// The casts' grid against the hash it copies: boxes and queries whose edges often fall exactly on
// cell borders (also below zero), colliders over many cells, one too large for the cells, triggers
// and layers; each query visits each collider once, the ones the hash visits.
TEST(BroadphaseTest, CastGridFindsWhatTheSpatialHashFinds) {
    std::mt19937 random(23);
    auto coordinate = [&random](float spread) {
        // Half of them on a quarter-metre step: many lie on the 2 m borders exactly.
        const float v = std::uniform_real_distribution<float>(-spread, spread)(random);
        return random() % 2 == 0 ? std::round(v * 4.0f) / 4.0f : v;
    };
    for (int layout = 0; layout < 20; ++layout) {
        engine::SpatialHash hash(2.0f);
        engine::CastGrid grid(hash);
        grid.Clear();
        const int count = 40 + layout * 5;
        std::vector<engine::Collider*> colliders(static_cast<std::size_t>(count) + 1);
        for (int id = 0; id <= count; ++id) {
            const float size = id == count ? 150.0f : (random() % 5 == 0 ? 6.0f : 1.0f);
            const Vector3 min(coordinate(12.0f), coordinate(1.0f), coordinate(12.0f));
            const Vector3 max = min + Vector3(std::abs(coordinate(size)), 1.0f, std::abs(coordinate(size)));
            const Aabb bounds{min, max};
            const std::uint32_t bits = 1u << (random() % 3);
            hash.Insert(id, bounds, bits);
            grid.Add(id, bounds, bits, engine::Shape::MakeSphere(bounds.GetCenter(), 0.5f),
                     static_cast<std::uint32_t>(id + 1), colliders[static_cast<std::size_t>(id)],
                     id % 7 == 0);
        }
        grid.Finish();
        for (int q = 0; q < 200; ++q) {
            const Vector3 min(coordinate(14.0f), coordinate(1.5f), coordinate(14.0f));
            const float reach = q % 10 == 0 ? 9.0f : 2.5f;
            const Aabb query{min, min + Vector3(std::abs(coordinate(reach)), std::abs(coordinate(1.0f)),
                                                std::abs(coordinate(reach)))};
            const std::uint32_t mask = q % 4 == 0 ? ~0u : 1u << (random() % 3);
            std::vector<int> expected;
            hash.Query(query, mask, [&expected](int id) { expected.push_back(id); });
            std::vector<int> found;
            ASSERT_TRUE(grid.Query(query, mask, [&](std::uint32_t index, const engine::CastGrid::Item& item) {
                EXPECT_EQ(item.serial, index + 1);
                EXPECT_EQ(item.trigger, index % 7 == 0);
                EXPECT_EQ(grid.ProxyOf(index), static_cast<int>(index));
                found.push_back(static_cast<int>(index));
            }));
            std::sort(expected.begin(), expected.end());
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, expected) << "layout " << layout << ", query " << q;
        }
    }
}

// A NaN on the query's ground (in any of its four values) leaves the query to the hash; one in
// its height does not.
TEST(BroadphaseTest, CastGridLeavesAQueryWithANaNOnTheGroundToTheHash) {
    engine::SpatialHash hash(2.0f);
    engine::CastGrid grid(hash);
    grid.Clear();
    const Aabb bounds{Vector3(-0.5f), Vector3(0.5f)};
    hash.Insert(0, bounds, 1u);
    grid.Add(0, bounds, 1u, engine::Shape::MakeSphere(Vector3(0.0f), 0.5f), 1, nullptr, false);
    grid.Finish();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 6; ++i) {
        Aabb query{Vector3(-1.0f), Vector3(1.0f)};
        float* value[] = {&query.min.x, &query.min.z, &query.max.x, &query.max.z, &query.min.y, &query.max.y};
        *value[i] = nan;
        EXPECT_EQ(grid.Query(query, ~0u, [](std::uint32_t, const engine::CastGrid::Item&) {}), i >= 4) << i;
    }
}

// The dense map against std::map under random inserts and erases (by key and by place), with a
// pass over the dense values after each step.
TEST(BroadphaseTest, DenseKeyMapHoldsWhatAMapHolds) {
    std::mt19937_64 random(5);
    engine::DenseKeyMap<int> dense;
    std::map<std::uint64_t, int> plain;
    for (int round = 0; round < 4000; ++round) {
        // Few distinct keys, so erases hit and probe runs wrap; keys as pairs of ids make them.
        const std::uint64_t key = (random() % 30) << 32 | (random() % 30);
        switch (random() % 4) {
            case 0:
            case 1: {
                auto [value, made] = dense.Insert(key);
                EXPECT_EQ(made, !plain.contains(key));
                value = round;
                plain[key] = round;
                break;
            }
            case 2:
                EXPECT_EQ(dense.Erase(key), plain.erase(key) == 1);
                break;
            default:
                if (!dense.Empty()) {
                    const std::size_t at = random() % dense.Size();
                    plain.erase(dense.At(at).key);
                    dense.EraseAt(at);
                }
                break;
        }
        ASSERT_EQ(dense.Size(), plain.size());
        std::set<std::uint64_t> keys;
        for (std::size_t i = 0; i < dense.Size(); ++i) {
            const auto& entry = dense.At(i);
            ASSERT_TRUE(keys.insert(entry.key).second);
            ASSERT_EQ(plain.at(entry.key), entry.value);
        }
        for (const auto& [k, v] : plain) {
            const int* found = dense.Find(k);
            ASSERT_NE(found, nullptr);
            ASSERT_EQ(*found, v);
        }
        ASSERT_EQ(dense.Find(std::uint64_t{99} << 32), nullptr);
    }
}

}  // namespace
