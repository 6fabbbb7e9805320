/*
 * Sizes the fill of a health bar; at a share of 0.5 it becomes 60 x 0.5 = 30 units wide.
 */
#include "screens/canvases/UnitHPBar.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Ruvan {

void UnitHPBar::SetPercentage(float v) {
    // _percent starts at 1, so a first call with 1 keeps the template's width.
    if (v == _percent) return;
    _percent = v;
    engine::Image* fill = imageBar.Get();
    if (fill == nullptr) return;
    engine::RectTransform& rect = fill->GetRectTransform();
    rect.SetSizeDelta({std::max(0.0f, _barWidth * v), rect.GetSizeDelta().y});
}

STONETOWER_COMPONENT(UnitHPBar, c) {
    c.Field("imageBar", &UnitHPBar::imageBar);
}

}  // namespace Ruvan
