/*
 * Shows the game in an SDL window and feeds it desktop input. Open() must return true before any
 * frame runs. In each frame BeginFrame() drains the SDL queue into one InputFrame for the engine,
 * and EndFrame() clears, paints the world and then the UI, takes any screenshot due and presents.
 * UpdateScreenSize() keeps the drawable size, the translator's scale and the engine's resolution
 * in step, at opening and after a resize.
 */
#include "backends/sdl/SdlBackend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "backends/sdl/UiPainter.h"
#include "backends/sdl/WorldPainter.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/ui/TextLayout.h"

namespace backends {

SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)) {}

// Undoes Open() backwards. The advance function captures this object, so it is removed first; the
// caches then go before the renderer, and the fonts before TTF_Quit(). The null checks and the two
// started flags let it run after an Open() that stopped halfway.
SdlBackend::~SdlBackend() {
    engine::TextLayout::SetAdvanceFunction(nullptr);
    sprites_.reset();
    fonts_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (ttfStarted_) TTF_Quit();
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
}

bool SdlBackend::Open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Warning(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG);
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        engine::Log::Warning(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to software drawing when no accelerated renderer can be made.
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        engine::Log::Warning(std::string("cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    // Applies to filled shapes and lines; a texture carries a blend mode of its own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Text is optional: without the font library or a font file the window still opens.
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
        if (fonts_->Open())
            engine::TextLayout::SetAdvanceFunction(
                [this](char32_t cp, float size) { return fonts_->Advance(cp, size); });
    } else {
        engine::Log::Warning(std::string("no text drawing: ") + TTF_GetError());
    }
    // The pointer is a desktop mouse: code with a desktop branch (the gesture recognizers) reads it.
    engine::Input::SetMousePresent(true);
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) engine::Screen::SetDpi(dpi);
    // Sets the sizes now, so the first frame does not depend on a resize event having arrived.
    UpdateScreenSize();
    return true;
}

void SdlBackend::UpdateScreenSize() {
    int w = 0;
    int h = 0;
    // On a high-density display the output has more pixels than the window has units: 1080 by 1920
    // for a window of 540 by 960 gives a scale of 2 on both axes.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // At least 1, so that code dividing by the screen size never meets a zero.
    drawableWidth_ = std::max(1, w);
    drawableHeight_ = std::max(1, h);
    translator_.SetScale(ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f,
                         wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f, drawableHeight_);
    engine::Screen::SetResolution(drawableWidth_, drawableHeight_);
}

void SdlBackend::BeginFrame(engine::Runtime& runtime) {
    engine::InputFrame frame;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            closeRequested_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A button let go over another window may never be reported here, so held ones
                    // are released before the pause.
                    translator_.ReleaseAll(frame);
                    runtime.SetApplicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    runtime.SetApplicationPaused(false);
                    break;
                default:
                    break;
            }
        } else {
            translator_.Translate(event, frame);
        }
    }
    // Reported once after the queue is empty, so the engine gets the events of a frame together
    // and in order.
    if (!frame.events.empty()) engine::Input::Report(frame);
}

void SdlBackend::EndFrame(engine::Runtime& runtime) {
    // Counted before drawing, so the first frame is number 1 and a screenshotFrame of 0 matches
    // none.
    ++frames_;
    // The main camera's background, or a dark grey without one.
    SDL_Color clear{24, 26, 30, 255};
    if (const engine::Camera* camera = engine::Camera::Main())
        clear = UiPainter::ToSdl(camera->backgroundColor);
    // The camera's alpha is ignored; the window is cleared opaque.
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    WorldPainter(renderer_, *sprites_, *fonts_).Paint(runtime.GetWorld(), drawableHeight_);
    UiPainter(renderer_, *fonts_, *sprites_).Paint(runtime.GetWorld(), drawableHeight_);
    // Pixels are read before SDL_RenderPresent(), after which the back buffer's contents are
    // undefined.
    if (!options_.screenshot.empty() && frames_ == options_.screenshotFrame && !screenshotWritten_)
        screenshotWritten_ = WriteScreenshot(options_.screenshot);
    if (!requestedShot_.empty()) {
        WriteScreenshot(requestedShot_);
        // Cleared whether or not writing worked, so a request is tried once.
        requestedShot_.clear();
    }
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::WriteScreenshot(const std::filesystem::path& path) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, drawableWidth_, drawableHeight_, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) return false;
    // The null rectangle means the whole output. Asking for the surface's own format lets the rows
    // be copied straight in, spaced by its pitch.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                   surface->pitch) == 0;
    if (ok) ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (ok) {
        engine::Log::Info("screenshot written to " + path.string());
    } else {
        engine::Log::Error("cannot write the screenshot " + path.string() + ": " + SDL_GetError());
    }
    return ok;
}

void SdlBackend::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        engine::Log::Warning(std::string("clipboard: ") + SDL_GetError());
}

void SdlBackend::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning(std::string("browser: ") + SDL_GetError());
}

}  // namespace backends
