#include "backends/sdl/SpriteCache.h"

#include <SDL_image.h>

namespace backends {

SpriteCache::~SpriteCache() {
    for (auto& [name, texture] : textures_)
        if (texture != nullptr) SDL_DestroyTexture(texture);
}

SDL_Texture* SpriteCache::Get(SDL_Renderer* renderer, const std::string& name) {
    if (name.empty()) return nullptr;
    if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (resolver_) {
        if (const auto path = resolver_(name)) texture = IMG_LoadTexture(renderer, path->c_str());
    }
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_[name] = texture;
    return texture;
}

}  // namespace backends
