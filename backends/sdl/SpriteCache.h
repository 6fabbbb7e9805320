#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace backends {

// Textures of sprites by name, loaded on first use from the file the resolver names. A sprite the
// content lacks is remembered as missing, and what uses it is drawn in its plain colour.
class SpriteCache {
  public:
    using Resolver = std::function<std::optional<std::filesystem::path>(const std::string& name)>;

    SpriteCache() = default;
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
