#include "screens/conversation/UIConversation.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the conversation the next showing plays.
    std::int32_t CONVERSATION_ID = 0;
};
RManagerState<State> state("UIConversation");

}  // namespace

std::int32_t& UIConversation::CONVERSATION_ID() {
    return state->CONVERSATION_ID;
}

STONETOWER_COMPONENT(UIConversation, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
