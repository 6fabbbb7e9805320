#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class TextMesh;
}

namespace Ruvan {

// The screen manager's world text pop-ups (RUIManager::ShowPopup and the operations beside it):
// texts at height 3 in the world, from the pool, each animated by its own sequence and known by an
// id that counts up from 0 and is never reused.
class RWorldPopups {
  public:
    static std::int32_t ShowPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                  const std::string& style);
    static std::int32_t ShowFlyPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                     engine::Vector3 dir, const std::string& style);
    static void UpdatePopup(std::int32_t id, const std::string& info, engine::Vector3 pos);
    static void RemovePopup(std::int32_t id);
    static bool IsPopupExists(std::int32_t id);

  private:
    // The pop-up's text from the pool, stored under `id`; null when it could not be spawned.
    static engine::TextMesh* SpawnPopup(std::int32_t id, const std::string& info, engine::Vector3 pos,
                                        std::int32_t fontSize, const std::string& style);
    // The live pop-up's text; an entry whose object was destroyed is dropped.
    static engine::TextMesh* LivePopup(std::int32_t id);
    // Both entries removed and the object back to the pool.
    static void EndPopup(std::int32_t id);
};

}  // namespace Ruvan
