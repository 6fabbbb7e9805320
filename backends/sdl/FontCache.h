#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace backends {

// One font file at the sizes asked for, and white glyph textures to tint. It also gives the
// engine's text layout real advances, so what is laid out is what is drawn.
class FontCache {
  public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The first font found: $STONETOWER_FONT, then CJK fonts, then a Latin one.
    bool Open();
    bool IsOpen() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

    // Sizes below this are measured at it and scaled down.
    static constexpr int kMinMetricsSize = 32;

    // How far the pen moves after the character at `size` (pixels, or world units for world text).
    float Advance(char32_t codepoint, float size);
    // A white glyph at `pixelSize`; null for a glyph the font lacks or a blank.
    SDL_Texture* Glyph(SDL_Renderer* renderer, char32_t codepoint, int pixelSize, int& width, int& height);

  private:
    TTF_Font* FontAt(int pixelSize);

    struct GlyphTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    std::string path_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<char32_t, int>, GlyphTexture> glyphs_;
};

}  // namespace backends
