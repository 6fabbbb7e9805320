#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/TextMesh.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

class InputFieldTest : public ui_test::UIFixture {
  protected:
    engine::InputField* Field(const std::string& name, engine::Vector2 at) {
        engine::Image* box = Box(name, at, {200, 40});
        auto* field = box->GetObject().AddComponent<engine::InputField>();
        auto* text = engine::RectTransform::Create(name + "Text", &box->GetTransform());
        field->textComponent = text->GetObject().AddComponent<engine::TextMesh>();
        return field;
    }
};

// A tap gives a field the keyboard; typed text goes to that field only, Backspace takes the last
// character (not byte), control characters are dropped, Return ends the editing.
TEST_F(InputFieldTest, TapFocusesAndTypingEdits) {
    engine::InputField* phone = Field("Phone", {0, 100});
    engine::InputField* code = Field("Code", {0, -100});
    Frame();
    Tap({0, 100});
    EXPECT_TRUE(phone->IsFocused());
    Frame(engine::InputFrame().Text("138\t"));
    Frame(engine::InputFrame().Text("张三"));
    EXPECT_EQ(phone->GetText(), "138张三");
    EXPECT_EQ(phone->textComponent->GetText(), "138张三");
    Frame(engine::InputFrame().KeyDown(engine::KeyCode::Backspace));
    EXPECT_EQ(phone->GetText(), "138张");
    Frame(engine::InputFrame().KeyUp(engine::KeyCode::Backspace));

    Tap({0, -100});
    EXPECT_FALSE(phone->IsFocused());
    EXPECT_TRUE(code->IsFocused());
    Frame(engine::InputFrame().Text("42").KeyDown(engine::KeyCode::Return));
    EXPECT_EQ(code->GetText(), "42");
    EXPECT_FALSE(code->IsFocused());
    Frame(engine::InputFrame().Text("9"));
    EXPECT_EQ(code->GetText(), "42");
    EXPECT_EQ(phone->GetText(), "138张");
}

// The limit counts characters; a field that cannot be used takes nothing.
TEST_F(InputFieldTest, CharacterLimitAndInteractable) {
    engine::InputField* field = Field("Id", {0, 0});
    field->SetCharacterLimit(3);
    field->SetText("一二三四");
    EXPECT_EQ(field->GetText(), "一二三");
    Frame();
    field->SetInteractable(false);
    field->ActivateInputField();
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
