/*
 * Builds an object tree from a JSON template, instantiates it under the fixture's canvas and reads
 * the values back from the copy. Plain fields are compared with the numbers in the JSON.
 * References between components are compared by pointer with objects found by path inside the
 * copy, which shows that they were redirected to the new tree.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::Vector2;

class TemplateFieldsTest : public ui_test::UIFixture {};

// A screen-like template: every UI class and its references survive the copy.
TEST_F(TemplateFieldsTest, UIComponentsAreReadFromTemplatesAndCopied) {
    // References such as "Toggle/Check" are paths from the template's root, not from the component
    // that holds them, so the button names its own image as "Button". Enum fields are plain
    // numbers: type 3 is read back below as Filled, and alignment 4 as Center.
    const auto description = nlohmann::json::parse(R"({
      "components": [
        {"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"component": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false}
      ],
      "children": [
        {"name": "Button", "components": [
          {"component": "RectTransform", "sizeDelta": [120, 40], "anchoredPosition": [10, -20]},
          {"component": "Image", "sprite": "bt_ok", "color": [1, 0, 0, 1], "type": 3, "fillAmount": 0.25},
          {"component": "Button", "interactable": false, "targetGraphic": "Button"}
        ], "children": [
          {"name": "Label", "components": [
            {"component": "RectTransform"},
            {"component": "TextMesh", "text": "<color=red>OK</color>", "fontSize": 24, "alignment": 4}
          ]}
        ]},
        {"name": "Toggle", "components": [
          {"component": "RectTransform"},
          {"component": "Toggle", "isOn": false, "graphic": "Toggle/Check"}
        ], "children": [{"name": "Check", "components": [{"component": "Image"}]}]},
        {"name": "Slider", "components": [
          {"component": "RectTransform"},
          {"component": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 4, "handleRect": "Slider/Handle"}
        ], "children": [{"name": "Handle", "components": [{"component": "RectTransform"}]}]}
      ]
    })");
    auto tpl = engine::ObjectTemplate::FromJson(description, "Screen", "Screen.prefab.json");
    // The null checks on the template and the copy stop the test, since all that follows
    // dereferences them.
    ASSERT_NE(tpl, nullptr);
    // The parent matters: the root's anchors span its parent, so its size exists only relative to
    // the canvas.
    engine::SceneObject* copy = engine::Instantiate(tpl->Root(), &canvas_->GetTransform());
    ASSERT_NE(copy, nullptr);
    Frame();

    auto* group = copy->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.5f);
    EXPECT_FALSE(group->IsInteractable());
    EXPECT_FALSE(group->GetBlocksRaycasts());
    // Anchors from 0 to 1 with a size delta of 0 take over the parent's size, 540 by 960.
    EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->GetRect().size, Vector2(540, 960));

    engine::SceneObject& button = copy->GetTransform().Find("Button")->GetObject();
    EXPECT_EQ(button.GetComponent<engine::RectTransform>()->GetAnchoredPosition(), Vector2(10, -20));
    auto* image = button.GetComponent<engine::Image>();
    EXPECT_EQ(image->GetSprite(), "bt_ok");
    EXPECT_EQ(image->GetType(), engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.25f);
    auto* b = button.GetComponent<engine::Button>();
    EXPECT_FALSE(b->GetInteractable());
    EXPECT_EQ(b->GetTargetGraphic(), image);  // the copy's own image, not the prototype's

    auto* label = copy->GetTransform().Find("Button/Label")->GetObject().GetComponent<engine::TextMesh>();
    // The text field holds the markup; the parsed text is what remains once the colour tags are
    // taken out.
    EXPECT_EQ(label->GetParsedText(), "OK");
    EXPECT_EQ(label->GetAlignment(), engine::TextAlignment::Center);

    auto* toggle = copy->GetTransform().Find("Toggle")->GetObject().GetComponent<engine::Toggle>();
    EXPECT_FALSE(toggle->GetIsOn());
    ASSERT_NE(toggle->GetGraphic(), nullptr);
    // Nobody switched the toggle after the copy, so the hidden check mark shows that the loaded
    // "isOn" value was also applied to its graphic.
    EXPECT_FALSE(toggle->GetGraphic()->IsEnabled());

    auto* slider = copy->GetTransform().Find("Slider")->GetObject().GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->GetValue(), 4.0f);
    // The handle is an object of its own below the slider, so this reference has to be found
    // across objects, unlike the button's image on the same object.
    EXPECT_EQ(slider->GetHandleRect(),
              copy->GetTransform().Find("Slider/Handle")->GetObject().GetComponent<engine::RectTransform>());
    // The loaded value has moved the handle as well: 4 out of a maximum of 10 puts its anchor at
    // 0.4.
    EXPECT_FLOAT_EQ(slider->GetHandleRect()->GetAnchorMin().x, 0.4f);
}

}  // namespace
