#pragma once

#include "engine/backend.h"

namespace backends {

// No window: nothing is read from or drawn to a platform. Input comes from code and what would be
// drawn stays in the engine's records, where tests read it.
class HeadlessBackend final : public engine::Backend {
  public:
    std::string_view Name() const override { return "headless"; }
    void BeginFrame(engine::Runtime& runtime) override;
    void EndFrame(engine::Runtime& runtime) override;
    bool CloseRequested() const override { return false; }

    int FramesDrawn() const { return framesDrawn_; }

  private:
    int framesDrawn_ = 0;
};

}  // namespace backends
