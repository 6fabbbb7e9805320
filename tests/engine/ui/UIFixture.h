#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

// A 1080 x 1920 screen with a root canvas at reference 540 x 960 (scale factor 2) and an event
// system; canvas units are half pixels.
class UIFixture : public testing_support::EngineFixture {
  protected:
    UIFixture() {
        engine::Screen::SetResolution(1080, 1920);
        engine::SceneObject* root = World().CreateObject("UICanvas");
        canvas_ = root->AddComponent<engine::Canvas>();
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({540, 960});
        events_ = World().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // An image of `size` centred at canvas position `at` (from the canvas centre).
    engine::Image* Box(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                       engine::Transform* parent = nullptr) {
        auto* rect =
            engine::RectTransform::Create(name, parent != nullptr ? parent : &canvas_->GetTransform());
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect->GetObject().AddComponent<engine::Image>();
    }

    // Screen pixels of a canvas position.
    static engine::Vector2 Px(engine::Vector2 canvas) { return engine::Vector2(540, 960) + canvas * 2.0f; }

    void Frame(const engine::InputFrame& frame = {}) {
        engine::Input::Report(frame);
        Runtime().Step(0.02f);
    }
    void Tap(engine::Vector2 canvasPoint) {
        Frame(engine::InputFrame().TouchDown(0, Px(canvasPoint)));
        Frame(engine::InputFrame().TouchUp(0));
        Frame();
    }

    engine::Canvas* canvas_ = nullptr;
    engine::EventSystem* events_ = nullptr;
};

}  // namespace ui_test
