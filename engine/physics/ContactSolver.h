#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"

namespace engine {

// Sequential impulses over contact points: each point keeps its bodies from approaching along the
// normal (pushing out what overlaps), bounces fast approaches and holds friction within the
// friction cone. Bodies are indices into a table; -1 is the immovable world.
class ContactSolver {
  public:
    struct Body {
        float invMass = 0.0f;
        Vector3 linearMask{1.0f};    // 0 on frozen position axes
        glm::mat3 invInertia{0.0f};  // world space, frozen rotation axes removed
        Vector3 velocity{0.0f};
        Vector3 angularVelocity{0.0f};
        Vector3 centerOfMass{0.0f};
    };
    struct Point {
        int a = -1;
        int b = -1;
        Vector3 point{0.0f};
        Vector3 normal{0.0f};  // pushes a away from b
        float depth = 0.0f;
        float staticFriction = 0.0f;
        float dynamicFriction = 0.0f;
        float bounciness = 0.0f;
        // Filled by the solver.
        Vector3 relativeVelocity{0.0f};  // of a against b, before solving
        float normalImpulse = 0.0f;
        Vector3 impulse{0.0f};  // on a
    };

    void Solve(std::vector<Body>& bodies, std::vector<Point>& points, float dt, int iterations,
               float bounceThreshold);

    // Four floats that the compiler keeps in one vector register (x, y, z and an unused zero), for
    // the rows every iteration goes through; the arithmetic is the same as on Vector3.
    using Lanes = float __attribute__((vector_size(16)));
    static Lanes ToLanes(const Vector3& v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
    static Vector3 ToVector(const Lanes& l) { return {l[0], l[1], l[2]}; }

  private:
    // A body as the iterations read and write it; the last one stands for the immovable world.
    struct Motion {
        Lanes velocity{};
        Lanes weight{};  // inverse mass on the free axes
        Vector3 angularVelocity{0.0f};
        glm::mat3 invInertia{0.0f};
        bool turns = false;  // an impulse changes its angular velocity
        bool spins = false;  // it has or may gain angular velocity
    };
    // What an iteration reads of a point, kept small: most rows need nothing else.
    struct Row {
        Lanes normal{};
        std::uint32_t a = 0, b = 0;  // into motions_
        float massN = 0.0f, target = 0.0f, jn = 0.0f;
        std::uint32_t point = 0;  // into points and extras_
        bool simple = false;      // no friction, and neither body turns or spins
    };
    // The rest, for rows with friction or a turning body.
    struct RowExtra {
        Vector3 rA{0.0f}, rB{0.0f}, t1{0.0f}, t2{0.0f};
        float massT1 = 0.0f, massT2 = 0.0f;
        float friction = 0.0f;
        float jt1 = 0.0f, jt2 = 0.0f;
    };
    // A motion as the rows of frictionless points between bodies that do not turn read it.
    struct Hot {
        Lanes velocity{};
        Lanes weight{};
    };
    // Such a row as the packed iterations read it: half a cache line, so a crowd's rows and bodies
    // stay in the first-level cache through all the iterations.
    struct PackedRow {
        Lanes normal{};
        std::uint16_t a = 0, b = 0;  // into hot_
        float massN = 0.0f, target = 0.0f, jn = 0.0f;
    };
    static_assert(sizeof(PackedRow) == 32);
    // The iterations when every row is such a row.
    void SolveSimple(int iterations);
    // The whole solve when no body spins and no point has friction (a walking crowd): the packed
    // rows and bodies are made straight from the points and bodies, with the general path's
    // arithmetic. False, with nothing but scratch and relative velocities written, at the first
    // point with friction: the general path then solves from the start.
    bool SolvePacked(std::vector<Body>& bodies, std::vector<Point>& points, float dt, int iterations,
                     float bounceThreshold);

    std::vector<Motion> motions_;
    std::vector<Hot> hot_;
    std::vector<PackedRow> packed_;
    std::vector<Row> rows_;                    // the points that can take an impulse, in their order
    std::vector<RowExtra> extras_;             // by point; kept only where extraUsed_
    std::vector<std::uint8_t> extraUsed_;      // by point: it has friction or a spinning body
    std::vector<float> impulses_;              // normal impulse of every point
    std::vector<std::uint32_t> packedPoints_;  // the point of each packed row, in SolvePacked
};

}  // namespace engine
