/*
 * Checks a two-handled range slider: where its handles and fill land for given values, how one
 * handle pushes the other, and what a bar without width reads. The fixture builds the bar and its
 * pieces as scene objects and wires them to the slider. The tests then set values directly, send
 * touches through whole frames or call the slider's pointer methods. Results are read from the
 * pieces' local positions and from the two callbacks, which append to vectors. With 400 units
 * centred on zero, a value v lies at x = (v - 0.5) * 400.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/buttons/MinMaxSlider.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::InputFrame;
using engine::Vector2;
using Ruvan::MinMaxSlider;
using Ruvan::MinMaxSliderHandle;

// A slider 400 units wide at the canvas centre, its fill as wide, and a label in the fill.
class MinMaxSliderTest : public ui_test::UIFixture {
  protected:
    void SetUp() override {
        bar_ = Box("Slider", {0, 0}, {400, 40});
        auto& barT = bar_->GetTransform();
        fill_ = Box("Fill", {0, 0}, {400, 20}, &barT)->GetObject().GetComponent<engine::RectTransform>();
        label_ = Box("Label", {0, 0}, {400, 20}, &fill_->GetTransform())
                     ->GetObject()
                     .GetComponent<engine::RectTransform>();
        auto* minImage = Box("Min", {0, 0}, {20, 40}, &barT);
        auto* maxImage = Box("Max", {0, 0}, {20, 40}, &barT);
        auto* object = &bar_->GetObject();
        // The object is off while the slider is added, so the handles, fill and callbacks are in
        // place by the time it is switched on again.
        object->SetActive(false);
        slider_ = object->AddComponent<MinMaxSlider>();
        slider_->minHandle =
            engine::Ref<MinMaxSliderHandle>(minImage->GetObject().AddComponent<MinMaxSliderHandle>());
        slider_->maxHandle =
            engine::Ref<MinMaxSliderHandle>(maxImage->GetObject().AddComponent<MinMaxSliderHandle>());
        slider_->fillTrans = engine::Ref<engine::RectTransform>(fill_);
        slider_->minChanged = [this](float v) { mins_.push_back(v); };
        slider_->maxChanged = [this](float v) { maxs_.push_back(v); };
        minHandle_ = minImage->GetObject().GetComponent<engine::RectTransform>();
        maxHandle_ = maxImage->GetObject().GetComponent<engine::RectTransform>();
        object->SetActive(true);
    }
    // Takes canvas units. The finger first moves ten units and then straight to the end, so a
    // callback can come from either move.
    void Drag(Vector2 from, Vector2 to) {
        Frame(InputFrame().TouchDown(0, Px(from)));
        Frame(InputFrame().TouchMove(0, Px(from + Vector2(10, 0))));
        Frame(InputFrame().TouchMove(0, Px(to)));
        Frame(InputFrame().TouchUp(0));
        Frame();
    }
    // Local x: the fill and handles read relative to the bar, but the label relative to the fill.
    static float X(const engine::RectTransform* rect) { return rect->GetTransform().GetLocalPosition().x; }

    engine::Image* bar_ = nullptr;
    engine::RectTransform* fill_ = nullptr;
    engine::RectTransform* label_ = nullptr;
    engine::RectTransform* minHandle_ = nullptr;
    engine::RectTransform* maxHandle_ = nullptr;
    MinMaxSlider* slider_ = nullptr;
    std::vector<float> mins_, maxs_;
};

TEST_F(MinMaxSliderTest, SetValuePlacesTheHandlesAndNarrowsTheFill) {
    slider_->SetValue(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(X(minHandle_), -100);
    EXPECT_FLOAT_EQ(X(maxHandle_), 100);
    EXPECT_FLOAT_EQ(X(fill_), 0);
    EXPECT_FLOAT_EQ(fill_->GetRect().size.x, 200);

    // The middle of 0.1 and 0.3 is 0.2, so the fill sits at (0.2 - 0.5) * 400 = -120 and is 0.2 *
    // 400 = 80 wide. The label has to shift by +120 inside the fill to cancel that.
    slider_->SetValue(0.1f, 0.3f);
    EXPECT_FLOAT_EQ(X(fill_), -120);
    EXPECT_FLOAT_EQ(fill_->GetRect().size.x, 80);
    EXPECT_FLOAT_EQ(X(label_), 120);  // the label stays where it was on the bar
    EXPECT_FLOAT_EQ(fill_->GetRect().size.y, 20);
}

TEST_F(MinMaxSliderTest, DraggingAHandleIntoTheOtherPushesItKeepingTheGap) {
    slider_->SetValue(0.2f, 0.5f);
    Drag({-120, 0}, {265, 0});  // the minimum handle far to the right
    EXPECT_NEAR(slider_->GetMin(), 0.9f, 1e-6f);
    EXPECT_NEAR(slider_->GetMax(), 1.0f, 1e-6f);
    EXPECT_NEAR(mins_.back(), 0.9f, 1e-6f);
    // One call only: SetValue raises none, and the short first step takes the minimum to 0.225,
    // still clear of the maximum at 0.5. Only the long move pushes.
    ASSERT_EQ(maxs_.size(), 1u);
    EXPECT_NEAR(maxs_.back(), 1.0f, 1e-6f);
    EXPECT_NEAR(X(maxHandle_), 200, 1e-3f);

    Drag({200, 0}, {-265, 0});  // the maximum handle far to the left
    EXPECT_NEAR(slider_->GetMax(), 0.1f, 1e-6f);
    EXPECT_NEAR(slider_->GetMin(), 0.0f, 1e-6f);
    EXPECT_NEAR(mins_.back(), 0.0f, 1e-6f);
    EXPECT_NEAR(X(minHandle_), -200, 1e-3f);
}

// A bar without width has no place along it: each handle reads its lowest value.
TEST_F(MinMaxSliderTest, ABarWithoutWidthReadsTheLowestValues) {
    bar_->GetObject().GetComponent<engine::RectTransform>()->SetSizeDelta({0, 40});
    slider_->Init();
    slider_->SetValue(0.2f, 0.5f);
    engine::PointerEventData data;
    data.position = Px({100, 0});
    // The pointer is 100 units right of the centre, yet the minimum drops to 0. Below, the maximum
    // stops at 0.1, since the gap to the minimum still holds.
    slider_->OnMinChanged(data);
    EXPECT_FLOAT_EQ(slider_->GetMin(), 0.0f);
    EXPECT_FLOAT_EQ(slider_->GetMax(), 0.5f);
    slider_->OnMaxChanged(data);
    EXPECT_FLOAT_EQ(slider_->GetMax(), 0.1f);
    EXPECT_FLOAT_EQ(slider_->GetMin(), 0.0f);
    EXPECT_FLOAT_EQ(X(minHandle_), 0.0f);
}

}  // namespace
