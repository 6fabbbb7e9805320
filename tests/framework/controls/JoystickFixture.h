#pragma once

#include <string>

#include "engine/input/Input.h"
#include "framework/controls/Joystick.h"
#include "tests/engine/ui/UIFixture.h"

namespace controls_test {

// The UI fixture (1080 x 1920 screen, canvas units of two pixels) with a joystick's pieces: a touch
// area over the bottom 800 pixels, a base of 200 units (a radius of 200 pixels) anchored to the
// area's lower left corner, and the handle and arrow on the base.
class JoystickFixture : public ui_test::UIFixture {
  protected:
    template <typename J>
    J* MakeJoystick() {
        area_ = engine::RectTransform::Create("TouchArea", &canvas_->GetTransform());
        area_->SetAnchorMin({0, 0});
        area_->SetAnchorMax({1, 0});
        area_->SetSizeDelta({0, 400});
        area_->SetAnchoredPosition({0, 200});
        area_->GetObject().AddComponent<engine::Image>();
        base_ = Piece("Base", area_, {200, 200});
        base_->SetAnchorMin({0, 0});
        base_->SetAnchorMax({0, 0});
        handle_ = Piece("Handle", base_, {80, 80});
        arrow_ = Piece("Arrow", base_, {40, 120});
        arrow_->GetObject().GetComponent<engine::Image>()->SetColor({1, 0, 0, 1});
        J* joystick = area_->GetObject().template AddComponent<J>();
        joystick->background = engine::Ref<engine::RectTransform>(base_);
        joystick->handle = engine::Ref<engine::RectTransform>(handle_);
        joystick->arrow = engine::Ref<engine::RectTransform>(arrow_);
        return joystick;
    }

    engine::RectTransform* Piece(const std::string& name, engine::RectTransform* parent,
                                 engine::Vector2 size) {
        auto* rect = engine::RectTransform::Create(name, &parent->GetTransform());
        rect->SetSizeDelta(size);
        rect->GetObject().AddComponent<engine::Image>();
        return rect;
    }

    static engine::Vector2 ScreenOf(const engine::RectTransform* rect) {
        const engine::Vector3 p = rect->GetTransform().GetPosition();
        return {p.x, p.y};
    }

    engine::RectTransform* area_ = nullptr;
    engine::RectTransform* base_ = nullptr;
    engine::RectTransform* handle_ = nullptr;
    engine::RectTransform* arrow_ = nullptr;
};

}  // namespace controls_test
