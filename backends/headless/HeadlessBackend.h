#pragma once

#include <string>
#include <vector>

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

    // No desktop: the requests are kept, so a run shows what it asked for.
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    void OpenUrl(const std::string& url) override { openedUrls_.push_back(url); }

    int FramesDrawn() const { return framesDrawn_; }
    const std::string& ClipboardText() const { return clipboard_; }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  private:
    int framesDrawn_ = 0;
    std::string clipboard_;
    std::vector<std::string> openedUrls_;
};

}  // namespace backends
