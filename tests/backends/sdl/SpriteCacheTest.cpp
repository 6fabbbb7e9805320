/*
 * Checks when the sprite cache retries a name it failed to find. The resolver's answer hangs on a
 * flag, so the test can make the sprite available without the cache hearing of it, and then open a
 * bundle to set off the retry.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include "backends/sdl/SpriteCache.h"
#include "engine/content/BundleDownloader.h"
#include "engine/services/Files.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestContent.h"

namespace {

class SpriteCacheTest : public testing_support::EngineFixture {};

// A sprite looked for before its bundle has opened is found once another bundle opens.
TEST_F(SpriteCacheTest, AMissingSpriteIsLookedForAgainAfterABundleOpens) {
    // The software renderer draws into this surface, so no window is needed; the surface must
    // outlive it.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    SDL_Surface* gem = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    const auto file = Folder().Path() / "gem.png";
    ASSERT_EQ(IMG_SavePNG(gem, file.c_str()), 0);
    SDL_FreeSurface(gem);
    const std::string bytes = engine::Files::Read(file).value();

    bool loaded = false;
    {
        // The cache's scope ends before SDL_DestroyRenderer, which frees the renderer's textures
        // and would leave cached pointers dangling.
        backends::SpriteCache cache;
        cache.SetResolver([&](const std::string&) -> std::optional<std::string> {
            if (loaded) return bytes;
            return std::nullopt;
        });
        EXPECT_EQ(cache.Get(renderer, "Gem"), nullptr);
        loaded = true;
        EXPECT_EQ(cache.Get(renderer, "Gem"), nullptr);  // nothing new has opened: not looked for again
        testing_support::TestContent content;
        // The bundle holds no Gem: its opening alone prompts the retry.
        content.Write("textures/Other.png", bytes);
        ASSERT_NE(engine::BundleDownloader::Current().OpenNow("textures"), nullptr);
        EXPECT_NE(cache.Get(renderer, "Gem"), nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
