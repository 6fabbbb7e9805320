/*
 * Picks the conversation a character offers by walking the done flags of consecutive event ids,
 * and switches the mark that announces a new one.
 */
#include "units/events/ConversationChain.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "units/events/GameEventManager.h"

namespace Ruvan {

ConversationChain::Choice ConversationChain::Choose(std::int32_t base) {
    Choice choice{base, false};
    const GameEventManager* events = GameEventManager::Instance();
    if (events == nullptr) return choice;
    for (std::int32_t id = base; id < base + kMaxLength; ++id) {
        if (!events->HasEvent(id)) break;
        if (!events->IsDone(id)) {
            // With base 100, where 100 and 101 are done, a ready 102 gives {102, true} and an
            // unready 102 gives {101, false}.
            if (events->IsReady(id)) choice = {id, true};
            break;
        }
        choice.conversationId = id;
    }
    return choice;
}

void ConversationChain::ShowAlertMark(engine::SceneObject* character, bool show) {
    if (character == nullptr) return;
    if (engine::Transform* mark = character->GetTransform().Find(kAlertMark); mark != nullptr)
        mark->GetObject().SetActive(show);
}

}  // namespace Ruvan
