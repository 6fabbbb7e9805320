/*
 * Feeds hand-built SDL events to the translator and checks the engine events it adds to an input
 * frame. The translator remembers held buttons between calls, so the release that ends the first
 * test depends on both presses before it. The key test needs no such state.
 */
#include <gtest/gtest.h>

#include "backends/sdl/SdlEventTranslator.h"

namespace {

using Kind = engine::InputEvent::Kind;

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(SdlEventTranslatorTest, LeftButtonIsFingerZeroRightButtonIsTheMouseOnly) {
    backends::SdlEventTranslator t;
    t.SetScale(2.0f, 2.0f, 1920);  // window 540 x 960, drawable 1080 x 1920
    engine::InputFrame f;
    t.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), f);
    // Fatal on a wrong count, so the indexed reads below stay within the vector.
    ASSERT_EQ(f.events.size(), 3u);
    EXPECT_EQ(f.events[1].kind, Kind::TouchDown);
    // With the scale of 2, x is 10 * 2 = 20 and y is 1920 - 20 * 2 = 1880.
    EXPECT_EQ(f.events[1].position, engine::Vector2(20, 1880));  // flipped to a bottom-left origin
    EXPECT_EQ(f.events[2].kind, Kind::MouseDown);

    engine::InputFrame r;
    t.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20), r);
    for (const auto& e : r.events)
        EXPECT_NE(e.kind, Kind::TouchDown);
    EXPECT_EQ(r.events.back().kind, Kind::MouseDown);
    EXPECT_EQ(r.events.back().id, 1);

    // Losing focus lets go of what is held.
    engine::InputFrame lost;
    t.ReleaseAll(lost);
    ASSERT_EQ(lost.events.size(), 3u);
    EXPECT_EQ(lost.events[0].kind, Kind::TouchCancel);
}

TEST(SdlEventTranslatorTest, KeysMapAndRepeatsAreDropped) {
    backends::SdlEventTranslator t;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_w;
    engine::InputFrame f;
    t.Translate(e, f);
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0].key, engine::KeyCode::W);
    e.key.repeat = 1;
    t.Translate(e, f);
    // The frame still holds the first press, so an unchanged size means the repeat added nothing.
    EXPECT_EQ(f.events.size(), 1u);
    EXPECT_EQ(backends::KeyFromSdl(SDLK_5), engine::KeyCode::Alpha5);
    EXPECT_EQ(backends::KeyFromSdl(SDLK_F1), engine::KeyCode::None);
}

}  // namespace
