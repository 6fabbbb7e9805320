/*
 * Drives the UI event system with made-up touch and mouse frames and checks which object hears
 * which pointer event, and in what order. Boxes are laid out in canvas units around the canvas
 * centre, Px turns those into pixels, and a call to Frame reports one input and steps the runtime
 * once. Recorder components on the boxes append to one shared log, so the order between objects
 * can be compared too. Buttons, a toggle and a slider are then driven the same way and judged by
 * their callbacks and values.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRaycaster.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::InputFrame;
using engine::Vector2;

// Writes every pointer event it hears as "name:event".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
  public:
    // Keeps a reference, not a copy: recorders given the same vector write one merged sequence,
    // which is how "a:exit" can be seen to come before "b:enter".
    explicit Recorder(std::vector<std::string>& log) : heard_(log) {}
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::PointerEventData& d) override {
        Note("drag");
        // Overwritten by each drag event, so a test reads the delta of the latest move and not a
        // sum.
        lastDelta = d.delta;
    }
    void OnEndDrag(engine::PointerEventData&) override { Note("end"); }
    Vector2 lastDelta{0.0f};

  private:
    // The object's name is the prefix, so boxes in one test need different names to be told apart.
    void Note(const char* what) { heard_.push_back(GetObject().GetName() + ":" + what); }
    std::vector<std::string>& heard_;
};

class EventSystemTest : public ui_test::UIFixture {
  protected:
    // The recorder sits on the image's own object, where a hit on the image finds it before any
    // ancestor. The returned pointer is needed just by tests that read lastDelta.
    Recorder* Listen(engine::Image* image) { return image->GetObject().AddComponent<Recorder>(heard_); }
    std::vector<std::string> heard_;
};

// Sizes are full widths around the centre: front covers -50 to 50 and back -100 to 100 on both
// axes, so the two overlap at the origin.
TEST_F(EventSystemTest, TapGoesToTheTopMostElementOnly) {
    auto* back = Box("back", {0, 0}, {200, 200});
    auto* front = Box("front", {0, 0}, {100, 100});
    Listen(back);
    Listen(front);

    // A tap is three frames: touch down, touch up, and one without input.
    Tap({0, 0});
    // A touch does not hover beforehand, so the enter comes with the press, and the exit follows
    // once the finger is gone. The back box lies under the same point and hears nothing.
    EXPECT_EQ(heard_, (std::vector<std::string>{"front:enter", "front:down", "front:up", "front:click",
                                                "front:exit"}));

    heard_.clear();
    Tap({80, 80});  // outside the front box
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"back:enter", "back:down", "back:up", "back:click", "back:exit"}));

    // Sibling order decides what is on top.
    heard_.clear();
    // The last sibling is on top, so this lifts back over front although front was created later.
    back->GetTransform().SetAsLastSibling();
    EXPECT_EQ(engine::UIRaycaster::RaycastTop(World(), Px({0, 0})), &back->GetObject());
    // A child is over its parent, and the nearest ancestor with a handler takes the event.
    auto* child = Box("child", {0, 0}, {10, 10}, &back->GetTransform());
    Tap({0, 0});
    // The raycast names the child itself, while the log below still says "back": the child has no
    // handler, so the event climbs to its parent. Hit object and receiving object can differ.
    EXPECT_EQ(engine::UIRaycaster::RaycastTop(World(), Px({0, 0})), &child->GetObject());
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"back:enter", "back:down", "back:up", "back:click", "back:exit"}));
}

// Both boxes cover the same area and above is the later sibling, so a click on below can only mean
// that above let the touch through.
TEST_F(EventSystemTest, CanvasGroupsLetTouchesThroughOrBlockButtons) {
    auto* below = Box("below", {0, 0}, {200, 200});
    auto* above = Box("above", {0, 0}, {200, 200});
    auto* belowButton = below->GetObject().AddComponent<engine::Button>();
    auto* aboveButton = above->GetObject().AddComponent<engine::Button>();
    int belowClicks = 0;
    int aboveClicks = 0;
    belowButton->OnClick().Add(engine::ListenerId::Keyed(this, 1), [&] { ++belowClicks; });
    aboveButton->OnClick().Add(engine::ListenerId::Keyed(this, 2), [&] { ++aboveClicks; });

    Tap({0, 0});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    // Not interactable: the element still catches the touch, but the button does nothing.
    auto* group = above->GetObject().AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    Frame();
    // No target graphic was assigned to the button, yet the disabled colour shows on the image of
    // its own object.
    EXPECT_EQ(above->GetTint(), aboveButton->GetColors().disabledColor);

    // Not blocking: the touch reaches what lies below.
    group->SetBlocksRaycasts(false);
    // The group is still not interactable here; only its blocking was switched off. That alone
    // moves the touch on to the button below.
    Tap({0, 0});
    EXPECT_EQ(belowClicks, 1);

    // Inactive and parked screens take no touches.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
    // With both flags back on, position is the one reason left for above to miss the touch: 10000
    // units is far outside a canvas of 540 by 960.
    above->GetTransform().SetLocalPosition({10000, 10000, 10000});
    Tap({0, 0});
    EXPECT_EQ(belowClicks, 2);
    below->GetObject().SetActive(false);
    // Above is still parked, so below was the last button in reach; the count staying at 2 shows
    // that an inactive object is skipped.
    Tap({0, 0});
    EXPECT_EQ(belowClicks, 2);
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndCancelsTheClick) {
    auto* area = Box("area", {0, 0}, {400, 400});
    auto* rec = Listen(area);
    Frame(InputFrame().TouchDown(0, Px({0, 0})));
    // The offset is added after Px, so it is in pixels, the unit of the threshold; inside Px it
    // would count double.
    Frame(InputFrame().TouchMove(0, Px({0, 0}) + Vector2(5, 0)));  // within 10 px
    EXPECT_EQ(heard_, (std::vector<std::string>{"area:enter", "area:down"}));
    // 15 px from the press passes the threshold, and this one move gives both the begin and the
    // first drag event.
    Frame(InputFrame().TouchMove(0, Px({0, 0}) + Vector2(15, 0)));
    Frame(InputFrame().TouchMove(0, Px({0, 0}) + Vector2(20, 0)));
    // Measured from the previous move, 20 - 15 = 5, not from the press, which would give 20.
    EXPECT_EQ(rec->lastDelta, Vector2(5, 0));
    Frame(InputFrame().TouchUp(0));
    // Press and drag are the same object, so the press survives the drag and still clicks.
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"area:enter", "area:down", "area:begin", "area:drag", "area:drag",
                                        "area:up", "area:click", "area:end", "area:exit"}));

    // A drag handled by a parent takes the press from a button inside it: no click.
    heard_.clear();
    auto* knob = Box("knob", {0, 0}, {20, 20}, &area->GetTransform());
    int clicks = 0;
    knob->GetObject().AddComponent<engine::Button>()->OnClick().Add(engine::ListenerId::Keyed(this, 1),
                                                                    [&] { ++clicks; });
    Frame(InputFrame().TouchDown(0, Px({0, 0})));
    Frame(InputFrame().TouchMove(0, Px({0, 0}) + Vector2(30, 0)));
    Frame(InputFrame().TouchUp(0));
    EXPECT_EQ(clicks, 0);
    // The area hears no down or up, because the press went to the button on the knob. It does hear
    // enter, since a pointer over a child counts as being over the parent, and the exit waits for
    // the release although the pointer slid off the knob.
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"area:enter", "area:begin", "area:drag", "area:end", "area:exit"}));
}

// Box a spans -125 to -75 and b spans 75 to 125 in x, so the pointer is over just one of them at a
// time.
TEST_F(EventSystemTest, ReleaseElsewhereGivesNoClickAndMouseHoverEntersAndExits) {
    auto* a = Box("a", {-100, 0}, {50, 50});
    auto* b = Box("b", {100, 0}, {50, 50});
    Listen(a);
    Listen(b);
    // The move between the boxes is 200 units, or 400 px. Recorder also handles drags, so with the
    // usual threshold begin and drag entries would appear in the log.
    events_->SetDragThreshold(1000);
    Frame(InputFrame().MouseMove(Px({-100, 0})));
    // Button frames carry no position; the press lands where the last mouse move left the pointer.
    Frame(InputFrame().MouseDown(0));
    Frame(InputFrame().MouseMove(Px({100, 0})));
    Frame(InputFrame().MouseUp(0));
    // The release is sent to the pressed object, a, although b is under the pointer, and with the
    // two differing there is no click. The mouse keeps hovering after the release, so b has no
    // exit.
    EXPECT_EQ(heard_, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:up"}));
}

TEST_F(EventSystemTest, DisabledEventSystemDeliversNothingAndHandlerErrorsAreLogged) {
    auto* box = Box("box", {0, 0}, {100, 100});
    auto* button = box->GetObject().AddComponent<engine::Button>();
    int clicks = 0;
    button->OnClick().Add(engine::ListenerId::Keyed(this, 1), [&] {
        ++clicks;
        // Thrown after the count goes up, so the count proves that the listener ran and the log
        // proves that the exception was caught on its way out. If it escaped the frame, the test
        // would end at the tap.
        throw std::runtime_error("boom");
    });
    events_->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    events_->SetEnabled(true);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(testing_support::EngineFixture::log_.Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(EventSystemTest, ToggleFlipsAndSliderFollowsThePointer) {
    auto* toggleBox = Box("toggle", {0, 300}, {100, 100});
    auto* check = Box("check", {0, 0}, {50, 50}, &toggleBox->GetTransform());
    // The check mark lies right on the tapped point; taken out of raycasts, it leaves the hit to
    // the toggle's own box.
    check->SetRaycastTarget(false);
    auto* toggle = toggleBox->GetObject().AddComponent<engine::Toggle>();
    toggle->SetGraphic(check);
    std::vector<bool> changes;
    toggle->OnValueChanged().Add(engine::ListenerId::Keyed(this, 1), [&](bool on) { changes.push_back(on); });
    Tap({0, 300});
    Tap({0, 300});
    // The first change is to false, so a new toggle starts switched on. Two taps bring it back,
    // and its graphic is shown again with it.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check->IsEnabled());

    // A 200-wide slider from -100 to 100, values 0 to 10 in whole numbers.
    auto* track = Box("track", {0, 0}, {200, 20});
    auto* handleArea = engine::RectTransform::Create("area", &track->GetTransform());
    // Stretching gives the area the track's full 200 units, the width that pointer positions are
    // measured against.
    handleArea->Stretch();
    auto* handle = engine::RectTransform::Create("handle", &handleArea->GetTransform());
    auto* slider = track->GetObject().AddComponent<engine::Slider>();
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    events_->SetDragThreshold(1);
    // The press alone sets the value, with no drag needed: -50 is 50 units from the left edge at
    // -100, and 50 / 200 = 0.25.
    Frame(InputFrame().TouchDown(1, Px({-50, 0})));
    EXPECT_FLOAT_EQ(slider->GetValue(), 3.0f);  // 0.25 of 10, rounded
    // (500 + 100) / 200 = 3 is held at 1, giving the maximum. The drag goes on although the
    // pointer is far outside the track.
    Frame(InputFrame().TouchMove(1, Px({500, 0})));
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
    // The handle is placed through its anchors, which hold the value as a fraction of the range,
    // here 10 / 10.
    EXPECT_EQ(handle->GetAnchorMin().x, 1.0f);
    Frame(InputFrame().TouchUp(1));

    // No width: the pointer gives the minimum, never NaN.
    handleArea->SetOffsetMax({-200, 0});
    // An offset of -200 pulls the area's right edge onto its left one, so there is no width to
    // divide by.
    Frame(InputFrame().TouchDown(1, Px({0, 0})));
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
}

}  // namespace
