#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/services/Random.h"
#include "tests/hero/support/HitObjectFixture.h"

namespace {

using namespace hit_test;

// A mixed crowd of hit objects over a field of targets, stepped for a few hundred frames with
// replacements as in a battle: where every object stands and whom it hit, frame by frame, folded
// into one number. The pinned number is what the step gave before its hot state was laid out for
// the walk; any change of motion, hits, their order or the random draws moves it.
class HitObjectMixedStepTest : public HitObjectFixture {
  protected:
    struct Kind {
        std::int32_t type;
        Shape shape;
        MoveType move;
        float radius;
        float speed;
        float duration;
        float attackSpeed;
        int targetCount;
        int bounce;
    };
    static constexpr Kind kKinds[] = {
        {301, Shape::Sphere, MoveType::Linear, 0.25f, 12.0f, 1.5f, 0.0f, 1, 0},
        {302, Shape::Sphere, MoveType::Tracking, 0.25f, 9.0f, 2.0f, 0.0f, 1, 0},
        {303, Shape::Sphere, MoveType::Linear_Spin, 0.3f, 6.0f, 2.0f, 0.0f, 0, 0},
        {304, Shape::Sphere, MoveType::Projectile, 0.4f, 8.0f, 3.0f, 0.0f, 0, 1},
        {305, Shape::Sphere, MoveType::Fixed, 1.5f, 0.0f, 3.0f, 0.5f, 0, 0},
        {306, Shape::Sector, MoveType::Melee, 1.8f, 1.0f, 0.2f, 0.0f, 0, 0},
        {307, Shape::Cube, MoveType::Linear, 0.3f, 10.0f, 1.5f, 0.0f, 1, 2},
        {308, Shape::Sphere, MoveType::Linear_Falling, 0.25f, 10.0f, 1.0f, 0.0f, 1, 1},
    };

    static std::vector<Ruvan::RHitObjectDataData> Rows() {
        std::vector<Ruvan::RHitObjectDataData> rows;
        for (const Kind& k : kKinds) {
            auto row = Row(k.type, k.shape, k.move);
            row.radius = k.radius;
            row.size = {k.radius, k.radius, 2.0f * k.radius};
            row.angle = k.shape == Shape::Sector ? 120.0f : (k.move == MoveType::Linear_Spin ? 180.0f : 0.0f);
            row.speed = k.speed;
            row.duration = k.duration;
            row.attackSpeed = k.attackSpeed;
            row.TargetCount = k.targetCount;
            row.trackLevel = k.move == MoveType::Tracking ? 0.5f : 0.0f;
            rows.push_back(row);
        }
        return rows;
    }

    static Vector3 Point(float height) {
        return {engine::Random::Range(-8.0f, 8.0f), height, engine::Random::Range(-8.0f, 8.0f)};
    }

    void Make(Ruvan::RUnit* owner) {
        const Kind& k = kKinds[engine::Random::Range(0, static_cast<int>(std::size(kKinds)))];
        const float a = engine::Random::Range(0.0f, 6.2831853f);
        RHitObject* h =
            Shot(owner, k.type, Point(RHitObjectManager::STANDARD_HEIGHT), {std::sin(a), 0.0f, std::cos(a)});
        ASSERT_NE(h, nullptr);
        h->bounce = k.bounce;
        if (k.move == MoveType::Projectile) {
            h->SetTargetPos(Point(0.0f));
            h->dir = engine::SafeNormalize(h->GetTargetPos() - h->GetPosition());
            h->SetForward(h->dir);
        } else if (k.move == MoveType::Linear_Spin) {
            h->SetRefPoint(h->GetPosition() + Vector3(1.0f, 0.0f, 0.0f));
        }
    }

    // FNV-1a over whole numbers.
    void Fold(std::int64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xffu;
            hash_ *= 1099511628211ull;
        }
    }
    // A position to a thousandth: the tests of the motion pin the exact values.
    void Fold(const Vector3& p) {
        for (int i = 0; i < 3; ++i)
            Fold(static_cast<std::int64_t>(std::lround(p[i] * 1000.0f)));
    }

    std::uint64_t hash_ = 14695981039346656037ull;
};

TEST_F(HitObjectMixedStepTest, AMixedCrowdKeepsItsCourseAndHits) {
    SetRows(Rows());
    engine::Random::Seed(7);
    Target* owner = MakeTarget({0, 0, -30}, Clan::Player);
    std::vector<Target*> targets;
    for (int i = 0; i < 24; ++i) {
        Target* t = MakeTarget(Point(0.0f), Clan::Enemy);
        // One in four refuses its hits: bursts, bounces and re-hits take the other paths.
        t->accept = i % 4 != 0;
        targets.push_back(t);
    }
    for (int i = 0; i < 60; ++i)
        Make(owner);
    int hits = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        for (const RHitObject* h : RHitObjectManager::BulletList()) {
            if (h->NeedDespawn()) continue;
            Fold(h->hitObjectType);
            Fold(h->GetPosition());
            Fold(h->GetHitCount());
            Fold(h->GetHitTargetNum());
        }
        for (const Target* t : targets)
            Fold(t->hits);
        while (RHitObjectManager::LiveCount() < 60)
            Make(owner);
    }
    for (const Target* t : targets)
        hits += t->hits;
    EXPECT_EQ(hits, 579);
    EXPECT_EQ(hash_, 2552590722854788031u);
}

}  // namespace
