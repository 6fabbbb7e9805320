#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/ContactSolver.h"

namespace {

using engine::ContactSolver;
using engine::Vector3;

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// A crowd of walkers that cannot turn, pressing on each other and held at their height above the
// ground: every point is a frictionless row between bodies that do not spin.
struct Crowd {
    std::vector<ContactSolver::Body> bodies;
    std::vector<ContactSolver::Point> points;

    // With walls, every seventh body also presses on an immovable wall beside it (rows against the
    // world, which take impulses).
    explicit Crowd(int count, bool walls = false) {
        for (int i = 0; i < count; ++i) {
            ContactSolver::Body b;
            b.invMass = 1.0f / (20.0f + static_cast<float>(i % 7));
            b.linearMask = {1.0f, 0.0f, 1.0f};
            b.centerOfMass = {0.8f * static_cast<float>(i % 10), 0.7f, 0.75f * static_cast<float>(i / 10)};
            // Toward the middle, each at its own pace.
            b.velocity = {0.3f * static_cast<float>(5 - i % 10), 0.0f,
                          -0.9f - 0.05f * static_cast<float>(i % 3)};
            bodies.push_back(b);
        }
        for (int i = 0; i < count; ++i) {
            for (int j : {i + 1, i + 10, i + 11}) {
                if (j >= count || (j == i + 1 && j % 10 == 0)) continue;
                const Vector3 d = bodies[i].centerOfMass - bodies[j].centerOfMass;
                ContactSolver::Point p;
                p.a = i;
                p.b = j;
                p.normal = glm::normalize(d);
                p.point = (bodies[i].centerOfMass + bodies[j].centerOfMass) * 0.5f;
                p.depth = 0.9f - glm::length(d);  // overlapping or a small gap
                points.push_back(p);
            }
            if (walls && i % 7 == 3) {
                ContactSolver::Point wall;
                wall.a = i;
                wall.normal = {0.0f, 0.0f, 1.0f};
                wall.point = bodies[i].centerOfMass - Vector3(0.0f, 0.0f, 0.4f);
                wall.depth = 0.01f;
                points.push_back(wall);
            }
            // The ground under a body held at its height takes no impulse.
            ContactSolver::Point ground;
            ground.a = i;
            ground.normal = {0.0f, 1.0f, 0.0f};
            ground.point = bodies[i].centerOfMass - Vector3(0.0f, 0.7f, 0.0f);
            points.push_back(ground);
        }
    }
};

TEST(ContactSolverTest, ACrowdOfFrictionlessWalkersSolvesAlikeWithAndWithoutTurningBodiesBeside) {
    // The crowd alone takes the solver's path for such rows only; with a rubbing, tumbling pair
    // beside it (touching none of its bodies) every row goes through the mixed loop. The crowd's
    // results must be the same to the bit, and so must the pair's at every iteration count.
    // The crowd's rows share bodies in long chains, so the order in which a body meets its rows
    // is what is held here.
    for (const auto& [iterations, walls] :
         {std::pair{1, false}, std::pair{3, false}, std::pair{10, false}, std::pair{10, true}}) {
        Crowd alone(60, walls);
        Crowd mixed(60, walls);
        const int first = static_cast<int>(mixed.bodies.size());
        for (int k = 0; k < 2; ++k) {
            ContactSolver::Body b;
            b.invMass = 1.0f;
            b.invInertia = glm::mat3(2.0f);
            b.angularVelocity = {0.0f, 3.0f * static_cast<float>(1 - 2 * k), 0.5f};
            b.velocity = {2.0f * static_cast<float>(1 - 2 * k), -1.0f, 0.0f};
            b.centerOfMass = {50.0f + static_cast<float>(k), 0.5f, 0.0f};
            mixed.bodies.push_back(b);
        }
        ContactSolver::Point rub;
        rub.a = first;
        rub.b = first + 1;
        rub.normal = {-1.0f, 0.0f, 0.0f};
        rub.point = {50.5f, 0.5f, 0.1f};
        rub.depth = 0.02f;
        rub.staticFriction = rub.dynamicFriction = 0.6f;
        mixed.points.insert(mixed.points.begin() + 7, rub);  // among the crowd's rows

        ContactSolver one;
        ContactSolver other;
        one.Solve(alone.bodies, alone.points, 0.02f, iterations, 2.0f);
        other.Solve(mixed.bodies, mixed.points, 0.02f, iterations, 2.0f);
        for (std::size_t i = 0; i < alone.bodies.size(); ++i)
            EXPECT_TRUE(SameBits(alone.bodies[i].velocity, mixed.bodies[i].velocity))
                << i << " " << iterations;
        for (std::size_t i = 0, j = 0; i < alone.points.size(); ++i, ++j) {
            if (j == 7) ++j;  // the pair's row
            EXPECT_EQ(alone.points[i].normalImpulse, mixed.points[j].normalImpulse) << i;
            EXPECT_TRUE(SameBits(alone.points[i].impulse, mixed.points[j].impulse)) << i;
            EXPECT_TRUE(SameBits(alone.points[i].relativeVelocity, mixed.points[j].relativeVelocity)) << i;
        }
        // The crowd was pushed apart; the ground took nothing from bodies held at their height.
        EXPECT_GT(alone.points.front().normalImpulse, 0.0f);
        EXPECT_EQ(alone.points[3].normalImpulse, 0.0f);
        if (walls) {
            EXPECT_GT(alone.points[15].normalImpulse, 0.0f) << "the first wall";
        }
    }
}

}  // namespace
