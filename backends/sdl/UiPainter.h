#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class ParticleSystem;
class SceneObject;
class TextMesh;
class World;
}  // namespace engine

namespace backends {

class FontCache;
class SpriteCache;

// Draws the UI records: root canvases by sorting order, and in each the objects in hierarchy
// order (a parent before its children, siblings in order). Images are sprites or plain
// rectangles with their fill; texts are glyphs of the font cache; every colour carries the
// canvas groups' alpha.
class UiPainter {
  public:
    UiPainter(SDL_Renderer* renderer, FontCache& fonts, SpriteCache& sprites)
        : renderer_(renderer), fonts_(fonts), sprites_(sprites) {}

    // The overlay canvases (world-space ones are the world painter's).
    void Paint(engine::World& world, int screenHeight);
    // A world-space canvas as the camera sees it: every point of it projected to the screen.
    void PaintWorldCanvas(engine::Canvas& canvas, const engine::Camera& camera, int screenHeight);

    // Shared with the world painter: a textured or plain quad given by four screen corners
    // (bottom left, top left, top right, bottom right; engine screen space, origin bottom left).
    static void Quad(SDL_Renderer* renderer, SDL_Texture* texture, const engine::Vector2 corners[4],
                     const engine::Color& color, int screenHeight, engine::Vector2 uvMin = {0, 0},
                     engine::Vector2 uvMax = {1, 1});
    static SDL_Color ToSdl(const engine::Color& color);
    static void Disc(SDL_Renderer* renderer, engine::Vector2 centre, float radius, const engine::Color& color,
                     int screenHeight);
    // The glyphs of a text at `pixelSize`, each placed where `toScreen` puts a point of the text's
    // local space (engine screen space, origin bottom left).
    static void Glyphs(SDL_Renderer* renderer, FontCache& fonts, const engine::TextMesh& text,
                       const engine::Color& base, int pixelSize, int screenHeight,
                       const std::function<engine::Vector2(const engine::Vector3&)>& toScreen);

  private:
    void PaintObject(engine::SceneObject& object);
    void PaintImage(const engine::Image& image);
    void PaintText(const engine::TextMesh& text);
    // A UI effect: positions and sizes in canvas units times `scale`.
    void PaintParticles(const engine::ParticleSystem& system, float scale);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    SpriteCache& sprites_;
    int height_ = 0;
    // Where a point of UI world space falls on the screen: itself for overlay canvases.
    const engine::Camera* camera_ = nullptr;
    engine::Vector2 Project(const engine::Vector3& world) const;
};

}  // namespace backends
