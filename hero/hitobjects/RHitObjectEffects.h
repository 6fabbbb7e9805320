#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Ruvan {

// What a hit object shows and plays by its type alone: the hit sound, the scale of its hit effect,
// the start effect it plays when made and the trap some bombs leave where they hit. The tables
// belong to the types, not to the rows, so they stay with a pooled object.
class RHitObjectEffects {
  public:
    // How a start effect is placed.
    enum class StartKind {
        None,
        // Kept at the position raised by 1, stopped after the object's lifetime, returned 7 s later.
        SmokeArea,
        // Attached to the object, turned (-90, 0, 0), scale 1.5.
        Tornado,
        // At the position raised by 1, scale 2.5.
        Blast,
        // At the position.
        Trap,
    };
    struct StartEffect {
        StartKind kind = StartKind::None;
        const char* effect = nullptr;
    };

    // The sound a hit object of that type plays when it hits or ends; empty for none.
    static std::string_view HitSound(std::int32_t type);
    // The scale of its hit effect; 1 for most types.
    static float HitEffectScale(std::int32_t type);
    static StartEffect StartEffectOf(std::int32_t type);
    // The trap a bomb of that type also leaves where it hits; null for none.
    static const char* HitTrapEffect(std::int32_t type);

    // Every sound and particle effect the tables name, for the content check.
    static std::span<const char* const> Sounds();
    static std::span<const char* const> Effects();
};

}  // namespace Ruvan
