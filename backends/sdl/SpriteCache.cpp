#include "backends/sdl/SpriteCache.h"

#include <SDL_image.h>

#include "engine/content/Assets.h"

namespace backends {

SpriteCache::SpriteCache()
    : resolver_([](const std::string& name) -> std::optional<std::string> {
          const auto bundle = engine::Assets::FindBundle(name, engine::AssetType::Textures);
          if (!bundle) return std::nullopt;
          const engine::AssetFile* file = bundle->FindFile(name, engine::AssetType::Textures);
          if (file == nullptr) return std::nullopt;
          return file->bytes;
      }) {}

SpriteCache::~SpriteCache() {
    for (auto& [name, texture] : textures_)
        if (texture != nullptr) SDL_DestroyTexture(texture);
}

SDL_Texture* SpriteCache::Get(SDL_Renderer* renderer, const std::string& name) {
    if (name.empty()) return nullptr;
    if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (resolver_) {
        if (const auto bytes = resolver_(name)) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            if (rw != nullptr) texture = IMG_LoadTexture_RW(renderer, rw, 1);
        }
    }
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_[name] = texture;
    return texture;
}

}  // namespace backends
