#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (by name) in a rectangle, tinted by the colour. A filled image shows only the part
// `fillAmount` (0 to 1) of it, grown from its origin in the fill direction. Without a sprite, or
// when the sprite is absent from the content, the rectangle is drawn in the colour.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::string& GetSprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // 0 is the left or bottom (or the first quarter for radial fills).
    int GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool GetFillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    float GetFillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool GetPreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // The rectangle takes the sprite's own size in pixels (its image file's); nothing changes when
    // the sprite is absent from the opened content or its file is not an image this reads (PNG).
    void SetNativeSize();
    // The size in pixels of a sprite of the opened content; false when it is absent or unreadable.
    static bool SpriteSize(const std::string& name, Vector2& size);

  private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace engine
