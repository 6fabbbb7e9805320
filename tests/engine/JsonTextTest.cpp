/*
 * Checks that JsonText::Parse refuses texts nested too deeply, with the place of the first bracket
 * too many, and that it passes on the parser's own reason for other errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/JsonText.h"

namespace {

std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST(JsonTextTest, RefusesNestingBeyondTheLimitNamingWhere) {
    std::string problem;
    EXPECT_FALSE(engine::JsonText::Parse(Nested(engine::JsonText::kMaxDepth), &problem).is_discarded());
    EXPECT_TRUE(engine::JsonText::Parse(Nested(engine::JsonText::kMaxDepth + 1), &problem).is_discarded());
    EXPECT_EQ(problem, "nested deeper than 1024 levels at line 1, column 1025");
    EXPECT_TRUE(engine::JsonText::Parse("{\n \"a\": " + Nested(100000) + "}", &problem).is_discarded());
    EXPECT_EQ(problem, "nested deeper than 1024 levels at line 2, column 1030");
    // The enclosing object counts as a level. Brackets inside texts, escaped quotes among them, are
    // no nesting.
    const std::string inText = "[\"" + std::string(2000, '[') + "\\\"" + std::string(2000, '{') + "\"]";
    EXPECT_FALSE(engine::JsonText::Parse(inText, &problem).is_discarded());
}

TEST(JsonTextTest, NamesTheParsersReason) {
    std::string problem;
    EXPECT_TRUE(engine::JsonText::Parse("{\"a\": ", &problem).is_discarded());
    EXPECT_NE(problem.find("parse error"), std::string::npos) << problem;
    EXPECT_EQ(engine::JsonText::Parse(R"({"a": [1, 2]})")["a"][1], 2);
}

}  // namespace
