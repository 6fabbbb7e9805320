#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/sdl/FontCache.h"
#include "backends/sdl/SdlEventTranslator.h"
#include "backends/sdl/SpriteCache.h"
#include "engine/backend.h"

namespace backends {

struct SdlOptions {
    int width = 540;
    int height = 960;
    std::string title = "stonetower";
    // Write the window as PNG after this many frames (0: never).
    std::filesystem::path screenshot;
    int screenshotFrame = 0;
};

// A desktop window: reads the mouse, keys and window events into the engine's input, draws the
// engine's records (the world through the main camera, then the UI canvases) and presents them.
class SdlBackend final : public engine::Backend {
  public:
    explicit SdlBackend(SdlOptions options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window; false (logged) when there is no display.
    bool Open();

    std::string_view Name() const override { return "sdl"; }
    void BeginFrame(engine::Runtime& runtime) override;
    void EndFrame(engine::Runtime& runtime) override;
    bool CloseRequested() const override { return closeRequested_; }
    void SetClipboardText(const std::string& text) override;
    void OpenUrl(const std::string& url) override;

    SpriteCache& Sprites() { return *sprites_; }
    bool ScreenshotWritten() const { return screenshotWritten_; }
    // Writes the window as PNG at the end of the next frame drawn (besides the options' one).
    void RequestScreenshot(std::filesystem::path path) { requestedShot_ = std::move(path); }

  private:
    void UpdateScreenSize();
    bool WriteScreenshot(const std::filesystem::path& path) const;

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // Textures die before the renderer they belong to.
    std::unique_ptr<FontCache> fonts_ = std::make_unique<FontCache>();
    std::unique_ptr<SpriteCache> sprites_ = std::make_unique<SpriteCache>();
    SdlEventTranslator translator_;
    std::filesystem::path requestedShot_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    int frames_ = 0;
    bool closeRequested_ = false;
    bool screenshotWritten_ = false;
    bool sdlStarted_ = false;
    bool ttfStarted_ = false;
};

}  // namespace backends
