/*
 * Linear scans over the manager's enemy and friend lists, with the hero read from its own
 * reference, that give the expected answers for the manager's target searches. A search picks its
 * side by clan where it takes one, drops null references and dead listed units, then measures the
 * rest from their current transforms. The single-target searches keep the nearest so far and
 * replace it on a strictly smaller distance, so list order settles ties. Nothing is stored between
 * calls.
 */
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "hero/player/RPlayer.h"
#include "npcs/base/RNPC.h"
#include "npcs/tower/StoneTower.h"
#include "units/manager/RUnitManager.h"
#include "units/manager/UnitSearchIndex.h"
#include "units/unit/RUnit.h"

namespace unit_test {

// The target searches as plain scans of the unit manager's lists in their order, reading every
// unit where it stands now: what the manager's searches must give, unit for unit. Each returns the
// unit taken (for the range tests the one whose position becomes the alert point), or null.
class ListOrderSearch {
  public:
    using Vector3 = engine::Vector3;
    using Manager = Ruvan::RUnitManager;
    using Clan = Manager::ClanTypeEnum;

    // A Player-clan unit looks through the enemy list; any other clan looks at the hero, then the
    // friends, then the stone tower as a last resort.
    static Ruvan::RUnit* EnemyInRange(const Ruvan::RNPC& npc, float range) {
        const Vector3 at = Position(npc);
        // Caps the list scans even when range is larger: a listed unit must be nearer than both.
        float best = Manager::kSearchDistance;
        Ruvan::RUnit* taken = nullptr;
        if (npc.clanType == Clan::Player) {
            for (const auto& ref : Manager::EnemyList()) {
                Ruvan::RUnit* unit = ref.Get();
                if (unit == nullptr || unit->unitState.isDead) continue;
                const float d = Distance(at, *unit);
                if (d < range && d < best) {
                    best = d;
                    taken = unit;
                }
            }
            return taken;
        }
        Ruvan::RUnit* hero = Manager::RPlayerObj().Get();
        // Without a hero this side finds nothing, even if friends or the tower are in range.
        if (hero == nullptr) return nullptr;
        // The hero is held against range alone, so with a range above kSearchDistance it can be
        // taken from farther out, and best then grows to that distance. With range 5 and the hero
        // at 4, a friend at 4 does not replace it but one at 3.9 does.
        if (const float d =
                Ruvan::UnitSearchIndex::Distance(at, Position(*hero), Ruvan::RPlayer::colliderRadius());
            d < range) {
            best = d;
            taken = hero;
        }
        for (const auto& ref : Manager::FriendList()) {
            Ruvan::RUnit* unit = ref.Get();
            // The tower is passed over here because it is weighed after the loop; otherwise it
            // could beat a unit by being nearer.
            if (unit == nullptr || unit->unitState.isDead || unit->unitState.isPhantom ||
                unit->RUnitType == Manager::kStoneTowerType)
                continue;
            const float d = Distance(at, *unit);
            if (d < range && d < best) {
                best = d;
                taken = unit;
            }
        }
        Ruvan::StoneTower* tower = Manager::StoneTower().Get();
        // Reached with nothing else in range, and not for bosses; any hero or friend in range
        // wins, however near the tower is.
        if (taken == nullptr && tower != nullptr && !tower->unitState.isDead &&
            !Manager::IsBoss(npc.unitFlag) &&
            Ruvan::UnitSearchIndex::Distance(at, Position(*tower), tower->colliderRadius) < range)
            taken = tower;
        return taken;
    }

    // Ignores the searcher's clan: it weighs the hero and the friends whoever asks. Unlike
    // EnemyInRange, it lets phantoms count.
    static Ruvan::RUnit* DangerInRange(const Ruvan::RNPC& npc, float range) {
        Ruvan::RUnit* hero = Manager::RPlayerObj().Get();
        if (hero == nullptr) return nullptr;
        const Vector3 at = Position(npc);
        float best = Manager::kSearchDistance;
        Ruvan::RUnit* taken = nullptr;
        if (const float d =
                Ruvan::UnitSearchIndex::Distance(at, Position(*hero), Ruvan::RPlayer::colliderRadius());
            d < range) {
            best = d;
            taken = hero;
        }
        for (const auto& ref : Manager::FriendList()) {
            Ruvan::RUnit* unit = ref.Get();
            // Types above the last creature type are left out by their numeric order, so this
            // depends on how the type values are arranged.
            if (unit == nullptr || unit->unitState.isDead || unit->RUnitType > Manager::kLastCreatureType)
                continue;
            const float d = Distance(at, *unit);
            if (d < range && d < best) {
                best = d;
                taken = unit;
            }
        }
        return taken;
    }

    // Collects every match instead of the nearest, in a fixed order: hero, enemies, friends.
    // Comparing results element by element relies on that order.
    static std::vector<Ruvan::RUnit*> InGroundRange(const Vector3& pos, float radius) {
        std::vector<Ruvan::RUnit*> found;
        // A missing hero is just skipped here and the lists are still searched.
        if (Ruvan::RUnit* hero = Manager::RPlayerObj().Get();
            hero != nullptr && Ruvan::UnitSearchIndex::GroundDistance(
                                   pos, Position(*hero), Ruvan::RPlayer::colliderRadius()) < radius)
            found.push_back(hero);
        for (const auto& ref : Manager::EnemyList())
            if (Ruvan::RUnit* unit = ref.Get();
                unit != nullptr && !unit->unitState.isDead && GroundDistance(pos, *unit) < radius)
                found.push_back(unit);
        // The phantom test applies to friends but not to the enemies above.
        for (const auto& ref : Manager::FriendList())
            if (Ruvan::RUnit* unit = ref.Get(); unit != nullptr && !unit->unitState.isDead &&
                                                !unit->unitState.isPhantom &&
                                                GroundDistance(pos, *unit) < radius)
                found.push_back(unit);
        return found;
    }

    // Has no range argument; kSearchDistance is the sole limit, and a unit exactly at it is not
    // taken.
    static Ruvan::RUnit* Nearest(Clan myClan, const Vector3& checkPos, bool creaturesOnly) {
        float best = Manager::kSearchDistance;
        Ruvan::RUnit* taken = nullptr;
        // Tests the unit's flag, not whether it has died, which is why isDead is checked
        // separately. With creaturesOnly false everything passes.
        const auto creature = [creaturesOnly](const Ruvan::RUnit& unit) {
            return !creaturesOnly || Manager::IsAlive(unit.unitFlag);
        };
        if (myClan == Clan::Player) {
            for (const auto& ref : Manager::EnemyList()) {
                Ruvan::RUnit* unit = ref.Get();
                if (unit == nullptr || unit->unitState.isDead || !creature(*unit)) continue;
                // A radius of zero makes this a comparison of positions, so a unit's size gives it
                // no advantage.
                const float d = Ruvan::UnitSearchIndex::Distance(checkPos, Position(*unit), 0.0f);
                if (d < best) {
                    best = d;
                    taken = unit;
                }
            }
            return taken;
        }
        Ruvan::RUnit* hero = Manager::RPlayerObj().Get();
        if (hero == nullptr) return nullptr;
        // The hero must pass the kSearchDistance limit here, but is not put through the creature
        // filter.
        if (const float d = Ruvan::UnitSearchIndex::Distance(checkPos, Position(*hero), 0.0f); d < best) {
            best = d;
            taken = hero;
        }
        for (const auto& ref : Manager::FriendList()) {
            Ruvan::RUnit* unit = ref.Get();
            // Friends must also be active in the scene, a condition the enemy branch does not
            // have.
            if (unit == nullptr || unit->unitState.isDead || unit->unitState.isPhantom ||
                !unit->GetObject().ActiveInHierarchy() || !creature(*unit))
                continue;
            const float d = Ruvan::UnitSearchIndex::Distance(checkPos, Position(*unit), 0.0f);
            if (d < best) {
                best = d;
                taken = unit;
            }
        }
        return taken;
    }

    static Vector3 Position(const Ruvan::RUnit& unit) {
        return unit.GetObject().GetTransform().GetPosition();
    }

  private:
    // Listed units are measured with their capsule radius; the hero and the tower supply their own
    // radius at the call.
    static float Distance(const Vector3& from, const Ruvan::RUnit& unit) {
        return Ruvan::UnitSearchIndex::Distance(from, Position(unit), unit.GetCapsuleRadius());
    }
    static float GroundDistance(const Vector3& from, const Ruvan::RUnit& unit) {
        return Ruvan::UnitSearchIndex::GroundDistance(from, Position(unit), unit.GetCapsuleRadius());
    }
};

}  // namespace unit_test
