/*
 * Finds one font file and serves it at whole pixel sizes, keeping opened fonts by size and glyph
 * textures by character and size. Open() has to succeed first: until then FontAt() gives null,
 * Advance() answers half the size and Glyph() has nothing to draw. The textures belong to the
 * renderer passed to Glyph(), so the cache must go before that renderer, and before TTF_Quit()
 * because it closes its fonts.
 */
#include "backends/sdl/FontCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/services/Log.h"

namespace backends {
namespace {

constexpr const char* kCandidates[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

FontCache::~FontCache() {
    for (auto& [key, glyph] : glyphs_)
        if (glyph.texture != nullptr) SDL_DestroyTexture(glyph.texture);
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
}

bool FontCache::Open() {
    std::error_code ec;
    // A path that is not a regular file is passed over and the candidates decide. The error_code
    // overload reports file system errors without throwing.
    if (const char* chosen = std::getenv("STONETOWER_FONT"); chosen != nullptr && *chosen != '\0') {
        if (std::filesystem::is_regular_file(chosen, ec)) path_ = chosen;
    }
    for (const char* candidate : kCandidates) {
        if (!path_.empty()) break;
        if (std::filesystem::is_regular_file(candidate, ec)) path_ = candidate;
    }
    if (path_.empty()) {
        engine::Log::Warning("no font found; texts are not drawn");
        return false;
    }
    // Opening one size proves that the file can be loaded; otherwise the path is cleared so that
    // IsOpen() stays false.
    if (FontAt(24) == nullptr) {
        path_.clear();
        return false;
    }
    return true;
}

TTF_Font* FontCache::FontAt(int pixelSize) {
    if (path_.empty()) return nullptr;
    // Sizes outside 1 to 512 share the font of the nearest limit.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (const auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    if (font == nullptr) {
        engine::Log::Error("cannot open font " + path_ + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_[pixelSize] = font;
    return font;
}

float FontCache::Advance(char32_t codepoint, float size) {
    // Metrics at a whole size, scaled to the size asked for. A world text's size is in world units
    // (under 1): its hinted advances at one or two pixels round to 0 or 1 and letters pile up, so
    // small sizes are measured at a size where the font's proportions hold.
    const int px = std::max(kMinMetricsSize, static_cast<int>(std::lround(size)));
    TTF_Font* font = FontAt(px);
    int advance = 0;
    if (font == nullptr || TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), nullptr, nullptr, nullptr,
                                              nullptr, &advance) != 0)
        return size * 0.5f;
    // For a world text of size 0.5, px is 32, so an advance of 16 pixels becomes 16 * 0.5 / 32 =
    // 0.25 units.
    return static_cast<float>(advance) * size / static_cast<float>(px);
}

SDL_Texture* FontCache::Glyph(SDL_Renderer* renderer, char32_t codepoint, int pixelSize, int& width,
                              int& height) {
    const auto key = std::make_pair(codepoint, pixelSize);
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) {
        width = it->second.width;
        height = it->second.height;
        return it->second.texture;
    }
    GlyphTexture glyph;
    TTF_Font* font = FontAt(pixelSize);
    if (font != nullptr && codepoint > U' ' && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint))) {
        SDL_Surface* surface =
            TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
        // The texture gets its own copy of the pixels, so the surface can be freed at once.
        if (surface != nullptr) {
            glyph.texture = SDL_CreateTextureFromSurface(renderer, surface);
            glyph.width = surface->w;
            glyph.height = surface->h;
            SDL_FreeSurface(surface);
            if (glyph.texture != nullptr) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Misses are stored too, with a null texture, so a blank or missing glyph is not looked up
    // again on each draw.
    glyphs_[key] = glyph;
    width = glyph.width;
    height = glyph.height;
    return glyph.texture;
}

}  // namespace backends
