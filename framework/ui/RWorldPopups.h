#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/ui/RPopupFlights.h"

namespace engine {
class SceneObject;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// The screen manager's world text pop-ups (RUIManager::ShowPopup and the operations beside it):
// texts at height 3 in the world, from the pool, known by an id that counts up from 0 and is never
// reused. A pop-up is animated by its own tween sequence; a fly pop-up (a damage number, one for
// every hit) by a plain flight record (RPopupFlights) that moves it exactly as that sequence would.
class RWorldPopups {
  public:
    static std::int32_t ShowPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                  const std::string& style);
    static std::int32_t ShowFlyPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                     engine::Vector3 dir, const std::string& style);
    static void UpdatePopup(std::int32_t id, const std::string& info, engine::Vector3 pos);
    static void RemovePopup(std::int32_t id);
    static bool IsPopupExists(std::int32_t id);

    // The fly pop-ups' pass of the frame; the runtime's AfterUpdate stage calls it, with the tweens.
    static void AdvanceFlights();

  private:
    // The pop-up's text from the pool, not yet filed under its id; null when it could not be
    // spawned. `life` is the pool's life of its object.
    static engine::TextMesh* SpawnPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                        const std::string& style, RSpawnPool::Life& life);
    // The template of the style, looked up by name only the first time (and again once it is gone);
    // `entry` is the style's place in the list of styles. The style asked for last is tried first.
    static const engine::SceneObject* StyleTemplate(const std::string& style, std::size_t& entry);

    // The live pop-up's text; an entry whose object was destroyed is dropped.
    static engine::TextMesh* LivePopup(std::int32_t id);
    // Both entries removed and the object back to the pool.
    static void EndPopup(std::int32_t id);
    // EndPopup for a fly pop-up whose flight ended, with the flight's object and its life.
    static void EndFlight(const RPopupFlights::Ended& ended);
    // Drops the entry of a fly pop-up whose object was destroyed or taken back to the pool by
    // other code (its flight stopped on its own).
    static void LoseFlight(std::int32_t id);
    // Both entries removed; the text, still to go back to the pool (null when it is gone).
    static engine::TextMesh* DropPopup(std::int32_t id);
};

}  // namespace Ruvan
