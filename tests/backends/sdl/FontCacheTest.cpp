#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <memory>

#include "backends/sdl/FontCache.h"
#include "engine/ui/TextLayout.h"

namespace {

// The layout with the font's own advances, as the window lays texts out.
class FontCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        fonts_ = std::make_unique<backends::FontCache>();
        if (!fonts_->Open()) GTEST_SKIP() << "no font on this machine";
        engine::TextLayout::SetAdvanceFunction(
            [this](char32_t cp, float size) { return fonts_->Advance(cp, size); });
    }
    void TearDown() override {
        engine::TextLayout::SetAdvanceFunction(nullptr);
        fonts_.reset();  // its fonts close before the library ends
        TTF_Quit();
    }
    std::unique_ptr<backends::FontCache> fonts_;
};

// A world text's size is in world units, under one: every letter still gets its own place, in the
// proportions the font has at a readable size (a sign reading "FREE" had its F under the R).
TEST_F(FontCacheTest, SmallSizesKeepTheFontsProportions) {
    for (const float size : {0.45f, 0.9f, 3.0f, 24.0f}) {
        const auto glyphs = engine::TextLayout::Layout(
            "FREE", size, engine::Rect{{-2.5f, -0.5f}, {5.0f, 1.0f}}, engine::TextAlignment::Center, false);
        ASSERT_EQ(glyphs.size(), 4u) << size;
        for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) {
            EXPECT_GT(glyphs[i].box.size.x, size * 0.3f) << size << " letter " << i;
            EXPECT_FLOAT_EQ(glyphs[i + 1].box.min.x, glyphs[i].box.Max().x) << size;
        }
        // The same shape as at 64 pixels, scaled.
        for (const char32_t c : {U'F', U'R', U'E', U'1'})
            EXPECT_NEAR(fonts_->Advance(c, size) / size, fonts_->Advance(c, 64.0f) / 64.0f, 0.05f) << size;
    }
}

}  // namespace
