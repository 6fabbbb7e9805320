/*
 * Draws small scenes through the SDL backend into a real window, saves a frame as PNG and judges
 * it by the colours at computed pixels; one test instead feeds mouse events in and counts button
 * clicks. The drawing tests build their objects on the fixture's canvas or in its world, then step
 * three frames, the third being the one the backend was told to write. Probe positions are worked
 * out from the canvas scale or the camera, so the checks depend on where things land as well as on
 * their being drawn.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include "backends/sdl/SdlBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIParticle.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector2;

// A 540 x 960 window with a canvas at reference 1080 x 1920 (scale factor 0.5): canvas units
// are two window pixels.
class SdlBackendTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        backends::SdlOptions options;
        options.screenshot = Folder().Path() / "frame.png";
        // Must match the number of steps DrawFrames makes: with fewer steps the file would not
        // exist yet when it is read.
        options.screenshotFrame = 3;
        backend_ = std::make_unique<backends::SdlBackend>(options);
        ASSERT_TRUE(backend_->Open()) << "no display: run under xvfb-run";
        Runtime().SetBackend(backend_.get());
        ASSERT_EQ(engine::Screen::Width(), 540);
        ASSERT_EQ(engine::Screen::Height(), 960);
        ASSERT_TRUE(engine::Input::MousePresent());
        engine::SceneObject* root = World().CreateObject("UICanvas");
        canvas_ = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1080, 1920});
        World().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        // The runtime was given a plain pointer to the backend, so it has to go before the backend
        // is destroyed.
        runtime_.reset();
        backend_.reset();
    }

    // Position and size are in canvas units, the position counted from the canvas centre with y
    // up: {-200, 0} with size {200, 200} covers window pixels x 120 to 220, y 430 to 530.
    engine::RectTransform* Rect(const char* name, Vector2 at, Vector2 size) {
        auto* rect = engine::RectTransform::Create(name, &canvas_->GetTransform());
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect;
    }

    using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

    // Draws three frames and reads back the screenshot of the third; null when there is none.
    Surface DrawFrames() {
        for (int i = 0; i < 3; ++i)
            Runtime().Step(0.02f);
        SDL_Surface* loaded = IMG_Load((Folder().Path() / "frame.png").c_str());
        if (loaded == nullptr) return Surface(nullptr, SDL_FreeSurface);
        // Converts to a known four-byte layout, which Pixel relies on when it steps x * 4 bytes
        // along a row. The result is a separate copy, so the loaded surface is freed at once; a
        // failed conversion also gives null.
        Surface converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
        SDL_FreeSurface(loaded);
        return converted;
    }

    // A camera looking straight down on the arena's middle, 10 units to half the view's height.
    engine::Camera* TopDownCamera() {
        // Twenty units of height fill 960 pixels, so one world unit is 48 pixels and the 540-pixel
        // width shows 11.25 units, about 5.6 on either side of x = 0.
        engine::SceneObject* cam = World().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 20, 18});
        cam->GetTransform().SetEulerAngles({90, 0, 0});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
        camera->backgroundColor = {0, 0, 0, 1};
        return camera;
    }

    // The colour of window pixel (x, y), origin top left, from the written screenshot.
    SDL_Color Pixel(SDL_Surface* s, int x, int y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        SDL_Color c;
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * 4), s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    // Queues a left-button event at a window point, origin top left. SDL copies the event, so the
    // local may go; it takes effect only when a later Step reads the queue.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<backends::SdlBackend> backend_;
    engine::Canvas* canvas_ = nullptr;
};

TEST_F(SdlBackendTest, DrawsImagesAndTextWhereTheCanvasPutsThem) {
    // Red square left of centre, half-filled blue bar right of centre, a text at the top.
    Rect("Red", {-200, 0}, {200, 200})->GetObject().AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    // Centred at pixel 270 + 100 = 370 and 100 pixels wide, the bar spans 320 to 420. A fill of
    // 0.5 covers 320 to 370, so the probes at 345 and 395 sit in the middle of each half.
    auto* bar = Rect("Bar", {200, 0}, {200, 100})->GetObject().AddComponent<engine::Image>();
    bar->SetColor({0, 0, 1, 1});
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    auto* text = Rect("Title", {0, 700}, {1000, 200})->GetObject().AddComponent<engine::TextMesh>();
    text->SetText("<color=#00FF00>石塔 STONE</color>");
    text->SetFontSize(120);
    text->SetAlignment(engine::TextAlignment::Center);

    const Surface shot = DrawFrames();
    ASSERT_TRUE(backend_->ScreenshotWritten());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* s = shot.get();
    ASSERT_EQ(s->w, 540);

    // Canvas (x, y) from the centre is window pixel (270 + x / 2, 480 - y / 2).
    const SDL_Color red = Pixel(s, 170, 480);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 40);
    const SDL_Color filled = Pixel(s, 345, 480);  // left half of the bar
    EXPECT_GT(filled.b, 200);
    const SDL_Color unfilled = Pixel(s, 395, 480);  // right half: background
    EXPECT_LT(unfilled.b, 100);
    const SDL_Color corner = Pixel(s, 5, 5);
    EXPECT_LT(corner.r + corner.g + corner.b, 150);
    // Somewhere in the title's band there are green glyph pixels.
    int green = 0;
    // The title's box is 100 pixels high around y = 130 (480 - 350), so 80 to 180, and the scan
    // covers part of it. Counting over an area avoids relying on the exact shape of the font's
    // glyphs.
    for (int y = 90; y < 150; ++y)
        for (int x = 30; x < 510; ++x)
            if (const SDL_Color p = Pixel(s, x, y); p.g > 150 && p.r < 100) ++green;
    EXPECT_GT(green, 100);
}

TEST_F(SdlBackendTest, DrawsShapesWhereTheMainCameraSeesThem) {
    engine::Camera* camera = TopDownCamera();
    auto shape = [this](const char* name, engine::MeshShape kind, engine::Vector3 at, engine::Color color) {
        engine::SceneObject* o = World().CreateObject(name);
        o->GetTransform().SetPosition(at);
        auto* mesh = o->AddComponent<engine::MeshRenderer>();
        mesh->shape = kind;
        mesh->size = {2, 2, 2};
        mesh->color = color;
    };
    shape("Cube", engine::MeshShape::Cube, {3, 0, 18}, {0, 1, 0, 1});
    shape("Ball", engine::MeshShape::Sphere, {-3, 0, 18}, {1, 1, 0, 1});
    shape("Far", engine::MeshShape::Cube, {-3, 0, 24}, {0, 0, 1, 1});
    // A dark ball whose material glows red (a unit's hit flash or burning tint).
    shape("Glowing", engine::MeshShape::Sphere, {3, 0, 12}, {0.1f, 0.1f, 0.1f, 1});
    // The ball's own colour is only 0.1, about 25 of 255, so the red above 200 that is checked
    // below has to come from the emission.
    auto glow = std::make_shared<engine::Material>("Glow", "Unit");
    glow->AddProperty("_EmissionColor");
    glow->SetColor("_EmissionColor", {1, 0, 0, 1});
    glow->EnableKeyword("_EMISSION");
    World().Find("Glowing")->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(glow);
    const Surface shot = DrawFrames();
    ASSERT_NE(shot, nullptr);
    SDL_Surface* s = shot.get();
    auto at = [&](engine::Vector3 world) {
        // Screen points have y upwards while the picture's rows run downwards, hence 960 - y.
        // Three units off the view's middle is 144 pixels, and a 2-unit cube is 96 pixels wide, so
        // a probe at a shape's centre falls well inside it.
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return Pixel(s, static_cast<int>(p.x), 960 - static_cast<int>(p.y));
    };
    const SDL_Color cube = at({3, 0, 18});
    EXPECT_GT(cube.g, 150);  // its top face, lit from above
    EXPECT_LT(cube.r, 60);
    const SDL_Color ball = at({-3, 0, 18});
    EXPECT_GT(ball.r, 150);
    EXPECT_GT(ball.g, 150);
    EXPECT_GT(at({-3, 0, 24}).b, 100);
    const SDL_Color glowing = at({3, 0, 12});
    EXPECT_GT(glowing.r, 200);
    EXPECT_LT(glowing.g, 60);
    // More than two units clear of the nearest shapes' edges, so the camera's black background
    // must show.
    const SDL_Color empty = at({0, 0, 21});
    EXPECT_LT(empty.r + empty.g + empty.b, 30);
}

TEST_F(SdlBackendTest, WorldTextsStandInTheWorldAndUiEffectsWithTheirCanvas) {
    TopDownCamera();
    // A red world text lying on the ground at the view's middle, facing the camera above it.
    auto* textRect = engine::RectTransform::Create("Popup");
    // Created without a parent, the text is placed by its own world transform: its 8 x 2 units are
    // 384 x 96 pixels around the window's centre.
    textRect->GetTransform().SetPosition({0, 0, 18});
    textRect->GetTransform().SetEulerAngles({90, 0, 0});
    textRect->SetSizeDelta({8, 2});
    auto* text = textRect->GetObject().AddComponent<engine::TextMesh>();
    text->SetText("888");
    text->SetFontSize(2.0f);
    text->SetColor({1, 0, 0, 1});
    text->SetAlignment(engine::TextAlignment::Center);
    // A UI effect at canvas (0, -600): a burst of still, magenta particles of size 80 canvas units.
    auto* effect = Rect("Effect", {0, -600}, {10, 10});
    auto* particles = effect->GetObject().AddComponent<engine::ParticleSystem>();
    particles->main.startSpeed = 0.0f;
    particles->main.startSize = 80.0f;
    particles->main.startColor = {1, 0, 1, 1};
    // With no speed and no radius the five particles stay stacked on one point. Each is 80 canvas
    // units, or 40 pixels, across, so the probe 2 pixels off the centre at y = 780 is well
    // covered.
    particles->shape.radius = 0.0f;
    particles->emission.burstCount = 5;
    effect->GetObject().AddComponent<engine::UIParticle>();
    particles->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    particles->Play();  // the burst, with the settings above
    const Surface shot = DrawFrames();
    ASSERT_NE(shot, nullptr);
    SDL_Surface* s = shot.get();
    int red = 0;
    for (int y = 420; y < 520; ++y)  // the text's line, 96 pixels high, below its top at 422
        for (int x = 190; x < 350; ++x)
            if (const SDL_Color p = Pixel(s, x, y); p.r > 150 && p.g < 80 && p.b < 80) ++red;
    EXPECT_GT(red, 30);
    const SDL_Color effectPixel = Pixel(s, 270, 778);  // canvas (0, -600): window (270, 480 + 300)
    EXPECT_GT(effectPixel.r, 200);
    EXPECT_GT(effectPixel.b, 200);
    EXPECT_LT(effectPixel.g, 60);
}

TEST_F(SdlBackendTest, SpritesComeFromTheResolverAndMissingOnesAreTheirColour) {
    // A 4 x 4 magenta image as the sprite "Gem".
    SDL_Surface* gem = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(gem, nullptr, SDL_MapRGBA(gem->format, 255, 0, 255, 255));
    const auto file = Folder().Path() / "gem.png";
    ASSERT_EQ(IMG_SavePNG(gem, file.c_str()), 0);
    SDL_FreeSurface(gem);
    const std::string bytes = engine::Files::Read(file).value();
    // The lambda keeps its own copy of the bytes, because the backend that holds the resolver
    // outlives this test body. An unknown name gives nullopt, which leads to the plain coloured
    // image checked below.
    backend_->Sprites().SetResolver([bytes](const std::string& name) -> std::optional<std::string> {
        if (name == "Gem") return bytes;
        return std::nullopt;
    });
    auto* withSprite = Rect("Gem", {-200, 0}, {100, 100})->GetObject().AddComponent<engine::Image>();
    withSprite->SetSprite("Gem");
    auto* missing = Rect("Missing", {200, 0}, {100, 100})->GetObject().AddComponent<engine::Image>();
    missing->SetSprite("NoSuchSprite");
    missing->SetColor({0, 1, 1, 1});
    const Surface shot = DrawFrames();
    ASSERT_NE(shot, nullptr);
    SDL_Surface* s = shot.get();
    const SDL_Color a = Pixel(s, 170, 480);
    EXPECT_GT(a.r, 200);
    EXPECT_LT(a.g, 50);
    EXPECT_GT(a.b, 200);
    const SDL_Color b = Pixel(s, 370, 480);
    EXPECT_LT(b.r, 50);
    EXPECT_GT(b.g, 200);
}

TEST_F(SdlBackendTest, AClickOnTheWindowReachesAButton) {
    auto* rect = Rect("Button", {0, -400}, {400, 200});
    rect->GetObject().AddComponent<engine::Image>();
    auto* button = rect->GetObject().AddComponent<engine::Button>();
    int clicks = 0;
    int owner = 0;
    button->OnClick().Add(engine::ListenerId::Keyed(&owner, 1), [&clicks] { ++clicks; });
    // A frame runs before the press, and press and release are then handled in separate steps, as
    // in a real click. Canvas y -400 is window y 480 + 200 = 680, the middle of the button's 630
    // to 730.
    Runtime().Step(0.02f);
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 680);  // canvas (0, -400)
    Runtime().Step(0.02f);
    PushMouse(SDL_MOUSEBUTTONUP, 270, 680);
    Runtime().Step(0.02f);
    Runtime().Step(0.02f);
    EXPECT_EQ(clicks, 1);
    // A click beside it does nothing.
    PushMouse(SDL_MOUSEBUTTONDOWN, 20, 680);
    Runtime().Step(0.02f);
    PushMouse(SDL_MOUSEBUTTONUP, 20, 680);
    Runtime().Step(0.02f);
    // Pixel x = 20 is 150 pixels left of the button, which spans 170 to 370, so the count has to
    // stay at exactly 1.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
