#pragma once

#include <cstdint>

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The conversation screen. So far the screen itself and the conversation it is to play
// (`CONVERSATION_ID`, set by whoever opens it); reading and playing the script comes with the
// conversations.
class UIConversation : public RUIBase {
  public:
    static std::int32_t& CONVERSATION_ID();
};

}  // namespace Ruvan
