#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Color.h"

namespace engine {

// A sprite (by name, from content) drawn in the world in the object's local x-y plane, tinted by
// its colour, at a drawn size in local units (its own, apart from the transform's scale). A sprite
// that content lacks is drawn as a rectangle in the colour.
class SpriteRenderer : public Renderer {
  public:
    const std::string& GetSprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    const Vector2& GetSize() const { return size_; }
    void SetSize(const Vector2& size) { size_ = size; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    Bounds GetBounds() const override;

  private:
    std::string sprite_;
    Vector2 size_{1.0f, 1.0f};
    Color color_ = kWhite;
};

}  // namespace engine
