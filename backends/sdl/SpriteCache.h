#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace backends {

// Textures of sprites by name, made on first use from the image bytes the resolver gives (by
// default the Textures asset of that name in the opened bundles). A sprite the content lacks is
// remembered as missing, and what uses it is drawn in its plain colour.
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
    Resolver resolver_;
    std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace backends
