#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include "engine/content/ComponentRegistry.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

STONETOWER_COMPONENT(Image, c) {
    c.Base<Graphic>()
        .Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Property("type", &Image::GetType, &Image::SetType)
        .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
        .Property("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin)
        .Property("fillClockwise", &Image::GetFillClockwise, &Image::SetFillClockwise)
        .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Property("preserveAspect", &Image::GetPreserveAspect, &Image::SetPreserveAspect);
}

}  // namespace engine
