#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace backends {

// Textures of sprites by name, made on first use from the image bytes the resolver gives (by
// default the Textures asset of that name in the opened bundles). A sprite the content lacks is
// drawn in its plain colour, and looked for again once another bundle has opened.
class SpriteCache {
  public:
    using Resolver = std::function<std::optional<std::string>(const std::string& name)>;

    SpriteCache();
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& name);

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: missing when last looked for
        std::size_t generation = 0;      // the content generation of that look
    };
    Resolver resolver_;
    std::map<std::string, Entry> textures_;
};

}  // namespace backends
