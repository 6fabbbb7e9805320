/*
 * Turns sprite names into SDL textures, keeping both successes and failures in one map so the
 * decoding happens once. Each entry remembers the content generation of its lookup: a found
 * texture is returned from then on, while a miss is retried only when the generation has changed.
 * The cache owns its textures and destroys them with itself.
 */
#include "backends/sdl/SpriteCache.h"

#include <SDL_image.h>

#include "backends/sdl/ContentGeneration.h"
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
    for (auto& [name, entry] : textures_)
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SpriteCache::Get(SDL_Renderer* renderer, const std::string& name) {
    if (name.empty()) return nullptr;
    const std::size_t generation = ContentGeneration();
    if (const auto it = textures_.find(name);
        it != textures_.end() && (it->second.texture != nullptr || it->second.generation == generation))
        return it->second.texture;
    SDL_Texture* texture = nullptr;
    if (resolver_) {
        if (const auto bytes = resolver_(name)) {
            // The stream reads straight from `bytes`, which must outlive the load; the final 1
            // makes the loader close the stream.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            if (rw != nullptr) texture = IMG_LoadTexture_RW(renderer, rw, 1);
        }
    }
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_[name] = Entry{texture, generation};
    return texture;
}

}  // namespace backends
