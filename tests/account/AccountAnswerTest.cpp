/*
 * Checks how AccountAnswer turns an answer's text into a kind, a code and typed members of "data".
 * The first test runs a table of whole texts through FromText, and the second reads single members
 * out of one parsed answer. Neither needs a server or a scene, as the texts are given directly.
 */
#include <gtest/gtest.h>

#include "account/client/AccountAnswer.h"
#include "engine/services/Log.h"

namespace {

using Ruvan::AccountAnswer;
using Kind = AccountAnswer::Kind;

// One text and what it should become; code and refusal are compared only when the kind is
// Answered.
struct Case {
    const char* text;
    Kind kind;
    int code;
    const char* refusal;
};

// How answers that came with a usable HTTP status are classified.
TEST(AccountAnswerTest, ClassifiesAnswerTexts) {
    const engine::LogCapture log;
    const Case cases[] = {
        {"{}", Kind::Answered, 0, "[0] "},
        {"", Kind::Empty, 0, ""},
        {" \r\n\t", Kind::Empty, 0, ""},
        {R"({"code": 5, "msg": "abc"})", Kind::Answered, 5, "[5] abc"},
        {R"({"code": 7.9, "msg": 12})", Kind::Answered, 7, "[7] 12"},
        {R"({"code": -7.9})", Kind::Answered, -7, "[-7] "},
        {R"({"code": 0, "data": null})", Kind::Answered, 0, "[0] "},
        {"<html>502</html>", Kind::Malformed, 0, ""},
        {"[1, 2]", Kind::Malformed, 0, ""},
        {R"({"code": "0"})", Kind::Malformed, 0, ""},
        {R"({"code": null})", Kind::Malformed, 0, ""},
        {R"({"code": 4294967296})", Kind::Malformed, 0, ""},
        {R"({"code": 1e300})", Kind::Malformed, 0, ""},
        {R"({"msg": null})", Kind::Malformed, 0, ""},
        {R"({"data": "x"})", Kind::Malformed, 0, ""},
        {R"({"data": [1]})", Kind::Malformed, 0, ""},
    };
    // Codes are cut toward zero, so 7.9 gives 7 and -7.9 gives -7. A code that can't fit an int,
    // such as 4294967296, makes the whole answer malformed, while a missing code counts as 0.
    for (const Case& c : cases) {
        const AccountAnswer answer = AccountAnswer::FromText(c.text);
        EXPECT_EQ(answer.kind, c.kind) << c.text;
        if (c.kind == Kind::Answered) {
            EXPECT_EQ(answer.code, c.code) << c.text;
            EXPECT_EQ(answer.RefusalText(), c.refusal) << c.text;
        }
    }
}

// Members of "data": numbers must fit an int (fractions truncated), null is malformed, texts take
// the text form of any scalar.
TEST(AccountAnswerTest, ReadsDataMembers) {
    const engine::LogCapture log;
    const AccountAnswer answer = AccountAnswer::FromText(
        R"({"data": {"status": 1.5, "big": 2147483648, "min": -2147483648, "none": null, "uid": 42, "list": [1]}})");
    // Starts at a value none of the reads expects, so the 1 below must come from the answer.
    int number = -1;
    bool present = false;
    EXPECT_TRUE(answer.ReadInt("status", number, present));
    EXPECT_TRUE(present);
    EXPECT_EQ(number, 1);
    EXPECT_TRUE(answer.ReadInt("min", number, present));
    // Written as a difference because 2147483648 alone doesn't fit an int, so its negation
    // wouldn't be an int either.
    EXPECT_EQ(number, -2147483647 - 1);
    // One above the largest int, 2147483647.
    EXPECT_FALSE(answer.ReadInt("big", number, present));
    EXPECT_FALSE(answer.ReadInt("none", number, present));
    // An absent member is no error: the read succeeds and only `present` tells. False is kept for
    // a member that is there but unusable.
    EXPECT_TRUE(answer.ReadInt("absent", number, present));
    EXPECT_FALSE(present);
    std::string text;
    EXPECT_TRUE(answer.ReadText("uid", text, present));
    EXPECT_EQ(text, "42");
    EXPECT_FALSE(answer.ReadText("none", text, present));
    // An array is no scalar, so it has no text form.
    EXPECT_FALSE(answer.ReadText("list", text, present));
}

}  // namespace
