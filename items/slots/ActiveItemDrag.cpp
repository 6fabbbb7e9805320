#include "items/slots/ActiveItemDrag.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"

namespace Ruvan {
namespace {

template <typename T>
engine::Ref<T> Child(engine::SceneObject& slot, const char* name) {
    engine::Transform* child = slot.GetTransform().Find(name);
    return child != nullptr ? engine::Ref<T>(child->GetObject().GetComponent<T>()) : engine::Ref<T>();
}

template <typename G>
void Tint(const engine::Ref<G>& graphic, const engine::Color& color) {
    if (G* g = graphic.Get(); g != nullptr) g->SetColor(color);
}

template <typename G>
engine::Color ColorOf(const engine::Ref<G>& graphic) {
    return graphic.Get() != nullptr ? graphic->GetColor() : engine::kWhite;
}

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void ActiveItemDrag::Awake() {
    engine::SceneObject& slot = GetObject();
    CDText = Child<engine::TextMesh>(slot, "TextCoolDown");
    IconImg = Child<engine::Image>(slot, "ManaIcon");
    SlotImg = Child<engine::Image>(slot, "Image");
    MaskImg = Child<engine::Image>(slot, "Mask");
    EffectImg = Child<engine::Image>(slot, "Effect");
    GrayImg = Child<engine::Image>(slot, "Gray");
    FrameImg = engine::Ref<engine::Image>(slot.GetComponent<engine::Image>());
    Tint(SlotImg, engine::Color{1.0f, 1.0f, 1.0f, 0.8f});
    if (engine::Image* mask = MaskImg.Get(); mask != nullptr) mask->SetFillAmount(0.0f);
    _cdTextColor = ColorOf(CDText);
    _iconImgColor = ColorOf(IconImg);
    _slotImgColor = ColorOf(SlotImg);
    _maskImgColor = ColorOf(MaskImg);
    _effectImgColor = ColorOf(EffectImg);
    _grayImgColor = ColorOf(GrayImg);
    _frameImgColor = ColorOf(FrameImg);
}

void ActiveItemDrag::SetFade(bool isFade) {
    if (!isFade) {
        Tint(CDText, _cdTextColor);
        Tint(IconImg, _iconImgColor);
        Tint(SlotImg, _slotImgColor);
        Tint(MaskImg, _maskImgColor);
        Tint(EffectImg, _effectImgColor);
        Tint(GrayImg, _grayImgColor);
        Tint(FrameImg, _frameImgColor);
        return;
    }
    Tint(CDText, WithAlpha(_cdTextColor, 0.2f));
    Tint(IconImg, WithAlpha(_iconImgColor, 0.2f));
    Tint(SlotImg, WithAlpha(_slotImgColor, 0.3f));
    Tint(MaskImg, WithAlpha(_maskImgColor, 0.2f));
    Tint(EffectImg, WithAlpha(_effectImgColor, 0.0f));
    Tint(GrayImg, WithAlpha(_grayImgColor, 0.2f));
    Tint(FrameImg, WithAlpha(_frameImgColor, 0.1f));
}

void ActiveItemDrag::HideIcon() {
    Tint(CDText, WithAlpha(_cdTextColor, 0.0f));
    Tint(IconImg, WithAlpha(_iconImgColor, 0.0f));
    Tint(SlotImg, WithAlpha(_slotImgColor, 0.0f));
    Tint(MaskImg, WithAlpha(_maskImgColor, 0.0f));
    Tint(EffectImg, WithAlpha(_effectImgColor, 0.0f));
    Tint(GrayImg, WithAlpha(_grayImgColor, 0.0f));
    Tint(FrameImg, WithAlpha(_frameImgColor, 0.0f));
}

STONETOWER_COMPONENT(ActiveItemDrag, c) {
    c.Field("slotIndex", &ActiveItemDrag::slotIndex);
}

}  // namespace Ruvan
