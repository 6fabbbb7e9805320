#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace engine {
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class World;
}  // namespace engine

namespace backends {

class FontCache;
class SpriteCache;

// Draws the world's render records through the main camera: solids by shape, size and colour,
// sprites, line renderers and particles (not UI effects), farthest first, each tinted by the lights
// that reach it; then the texts that stand in the world (not under a canvas). Nothing is drawn
// without a main camera.
class WorldPainter {
  public:
    WorldPainter(SDL_Renderer* renderer, SpriteCache& sprites, FontCache& fonts)
        : renderer_(renderer), sprites_(sprites), fonts_(fonts) {}

    void Paint(engine::World& world, int screenHeight);

  private:
    struct Polygon {
        float depth = 0.0f;
        std::vector<engine::Vector2> points;  // screen pixels, origin bottom left
        engine::Color color;
        SDL_Texture* texture = nullptr;  // quads only
    };

    void AddMesh(const engine::MeshRenderer& mesh);
    void AddSprite(const engine::SpriteRenderer& sprite);
    void AddLine(const engine::LineRenderer& line);
    void AddParticles(const engine::ParticleSystem& system);
    void AddFace(const engine::Vector3* corners, int count, const engine::Color& color,
                 SDL_Texture* texture = nullptr);
    void AddDisc(const engine::Vector3& centre, float radius, const engine::Color& color);
    engine::Color Lit(const engine::Color& color, const engine::Vector3& at) const;
    void Draw(const Polygon& polygon) const;
    void PaintWorldText(const engine::TextMesh& text);

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    FontCache& fonts_;
    const engine::Camera* camera_ = nullptr;
    std::vector<const engine::Light*> lights_;
    std::vector<Polygon> polygons_;
    int height_ = 0;
};

}  // namespace backends
