#pragma once

namespace engine {
class Collider;
}  // namespace engine

namespace Ruvan {

class RHitObject;
class RNPC;

// What the shield bearers and the other armed monsters share in taking a hit: whether a raised
// shield turns a swing away, whether the shield itself takes the hit, the chance rolls of losing
// a weapon, and the alert toward where a hit came from.
class ArmedHitRules {
  public:
    // The hit-object type that breaks a shield at once.
    static constexpr int kShieldBreakerType = 17;
    // The widest angle from the unit's facing at which a raised shield turns a swing away.
    static constexpr float kBlockAngle = 90.0f;
    // The chance in 100 that a breaking shield falls to the ground rather than shattering.
    static constexpr int kShieldDropChance = 50;
    static constexpr const char* kShieldSound = "hit_shield";

    // A swing that reaches the body from the front while the shield is up: refused whole.
    static bool IsFrontalBlock(const RNPC& unit, const engine::Collider* shieldCol, const RHitObject& hit,
                               const engine::Collider* touched);
    // A hit on the raised shield itself that the shield takes (a still hit counts as a body hit).
    static bool IsShieldHit(const engine::Collider* shieldCol, const RHitObject& hit,
                            const engine::Collider* touched);
    // A roll that comes up `inHundred` times in 100.
    static bool Chance(int inHundred);
    // Unless the unit is alerted already or the shooter is a phantom, the unit's alert point is
    // `sight` back along the hit's heading from where it stands.
    static void AlertFrom(RNPC& unit, const RHitObject& hit);
};

}  // namespace Ruvan
