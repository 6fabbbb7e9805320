/*
 * Maps a hit object's type number to its sound, scale and effect names through fixed switches,
 * with no state and no allocation. A type without an entry gets a neutral answer: an empty view, a
 * scale of 1, a StartEffect of kind None, or null. The two arrays at the top repeat the names for
 * the content check, so a name added to a switch has to be added there too.
 */
#include "hero/hitobjects/RHitObjectEffects.h"

#include <array>

namespace Ruvan {
namespace {

constexpr const char* kMagicBallHit = "magicball_hit";
constexpr const char* kArrowHit = "arrow_hit";
constexpr const char* kBlastBallExplode = "blastball_explode";
constexpr const char* kSwordHit = "sword_hit";

constexpr std::array<const char*, 4> kSounds{kMagicBallHit, kArrowHit, kBlastBallExplode, kSwordHit};

// The switches below spell these names out again, so nothing ties the two together at compile
// time. MeleeHit and MeleeHitRed come from none of the switches; RHitObject names them for its
// swings. The size is fixed at 14: a shorter list would end in null pointers.
constexpr std::array<const char*, 14> kEffects{
    "SmokeAreaIllusion", "SmokeAreaPurple", "SmallTornado", "SmallTornadoFire",  "SmallTornadoIce",
    "SmallTornadoElec",  "ExplosionFire",   "ExplosionIce", "ExplosionElectric", "P_FireTrap",
    "P_IceTrap",         "P_ElectricTrap",  "MeleeHit",     "MeleeHitRed",
};

// Both ends count: 8011 and 8019 are each inside 8011 to 8019.
bool InRange(std::int32_t type, std::int32_t first, std::int32_t last) {
    return type >= first && type <= last;
}

}  // namespace

std::string_view RHitObjectEffects::HitSound(std::int32_t type) {
    switch (type) {
        case 1:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 12:
        case 13:
        case 15:
        case 20113:
        case 20114:
        case 20117:
        case 20900:
            return kMagicBallHit;
        case 3:
        case 9:
        case 10:
        case 11:
        case 14:
        case 20116:
            return kArrowHit;
        case 9012:
        case 9050:
        case 10000:
        case 10009:
        case 20103:
        case 100013:
        case 100016:
            return kBlastBallExplode;
        case 20115:
            return kSwordHit;
        default:
            // An unlisted type ends with an empty view. The other views point at string literals,
            // so they stay valid for the whole run.
            return InRange(type, 8011, 8019) ? kBlastBallExplode : std::string_view();
    }
}

float RHitObjectEffects::HitEffectScale(std::int32_t type) {
    // The ranges go first: 8015 gives 2 and 8018 gives 3, while 8011 to 8013, which share their
    // explode sound, fall through to 1.
    if (InRange(type, 8014, 8016)) return 2.0f;
    if (InRange(type, 8017, 8019)) return 3.0f;
    switch (type) {
        case 5061:
            return 3.0f;
        case 5100:
        case 9002:
        case 9020:
        case 20103:
        case 20901:
            return 2.0f;
        case 9012:
            return 3.5f;
        case 9031:
            return 1.5f;
        case 9050:
        case 24002:
            return 3.0f;
        case 10000:
        case 100018:
            return 4.5f;
        case 10009:
            return 5.0f;
        default:
            return 1.0f;
    }
}

RHitObjectEffects::StartEffect RHitObjectEffects::StartEffectOf(std::int32_t type) {
    switch (type) {
        case 5070:
            return {StartKind::SmokeArea, "SmokeAreaIllusion"};
        case 100002:
            return {StartKind::SmokeArea, "SmokeAreaPurple"};
        case 5112:
            return {StartKind::Tornado, "SmallTornado"};
        case 5113:
            return {StartKind::Tornado, "SmallTornadoFire"};
        case 5114:
            return {StartKind::Tornado, "SmallTornadoIce"};
        case 5115:
            return {StartKind::Tornado, "SmallTornadoElec"};
        case 8005:
            return {StartKind::Blast, "ExplosionFire"};
        case 8006:
            return {StartKind::Blast, "ExplosionIce"};
        case 8007:
            return {StartKind::Blast, "ExplosionElectric"};
        case 8020:
            return {StartKind::Trap, "P_FireTrap"};
        case 8021:
            return {StartKind::Trap, "P_IceTrap"};
        case 8022:
            return {StartKind::Trap, "P_ElectricTrap"};
        default:
            return {};
    }
}

// These names are also those of the Trap start effects, so they add no entries to kEffects.
const char* RHitObjectEffects::HitTrapEffect(std::int32_t type) {
    switch (type) {
        case 10003:
            return "P_FireTrap";
        case 10004:
            return "P_IceTrap";
        case 10005:
            return "P_ElectricTrap";
        default:
            return nullptr;
    }
}

std::span<const char* const> RHitObjectEffects::Sounds() {
    return kSounds;
}

std::span<const char* const> RHitObjectEffects::Effects() {
    return kEffects;
}

}  // namespace Ruvan
