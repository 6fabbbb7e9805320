#pragma once

#include <cstdint>

namespace engine {
class SceneObject;
}  // namespace engine

namespace Ruvan {

// A character's chain of conversations: the game events of consecutive ids from a base id. The
// character replays the latest one heard until the next becomes ready; then its new-talk mark shows
// and it offers the new one. The stores' shopkeepers and the rooms' characters share it.
class ConversationChain {
  public:
    // At most this many ids of a chain are examined.
    static constexpr std::int32_t kMaxLength = 10000;
    static constexpr const char* kAlertMark = "AlertMark";

    struct Choice {
        std::int32_t conversationId = 0;
        bool hasNewTalk = false;
    };

    // Walks the ids from `base` while they exist and are done: the last done one is offered (the
    // base when none is), unless the first one not done exists and is ready, which is then offered
    // as new. Without the event manager: the base, nothing new.
    static Choice Choose(std::int32_t base);
    // The character's child "AlertMark", when both exist, shown or hidden.
    static void ShowAlertMark(engine::SceneObject* character, bool show);
};

}  // namespace Ruvan
