/*
 * Feeds JSON text straight to the loader's parse functions, with no files or bundles involved.
 * Good text must give a clip or mask with the described values; bad text must give null and an
 * error that names the asset and the field at fault. The errors are read through a LogCapture that
 * lives just around the calls being checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationLoader.h"
#include "engine/services/Log.h"

namespace {

TEST(AnimationLoaderTest, ReadsAClipWithEventsInTimeOrder) {
    // The events are written out of order on purpose: 0.5, 0.25, 0.5 must come back as 0.25, 0.5,
    // 0.5. Their arguments cover the three kinds an event can carry, a text, an integer and a
    // number with a fraction.
    const engine::ClipRef clip = engine::AnimationLoader::ParseClipText("animAttack", R"({
        "length": 0.8, "loop": true,
        "events": [{"time": 0.5, "operation": "Shoot", "argument": "left"},
                   {"time": 0.25, "operation": "Attack", "argument": 2},
                   {"time": 0.5, "operation": "Shoot", "argument": 1.5}]})");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "animAttack");
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.8f);
    EXPECT_TRUE(clip->IsLooping());
    ASSERT_EQ(clip->Events().size(), 3u);
    EXPECT_EQ(clip->Events()[0].operation, "Attack");
    // std::get throws if the argument holds another type, so this checks that 2 was kept as an int
    // and not turned into a float.
    EXPECT_EQ(std::get<int>(clip->Events()[0].argument), 2);
    // Equal times keep the order of the description.
    EXPECT_EQ(std::get<std::string>(clip->Events()[1].argument), "left");
    EXPECT_FLOAT_EQ(std::get<float>(clip->Events()[2].argument), 1.5f);
}

TEST(AnimationLoaderTest, RefusesABadClipNamingAssetAndField) {
    struct Case {
        const char* text;
        // Only the start of the expected message; the check below is a prefix match.
        const char* error;
    };
    // Each text breaks one rule, since the loop expects a single log entry per case. The
    // misspelled "lenght" therefore stands beside a valid "length". Indices in field names count
    // from 0, so the second event is "events[1]". 4294967297 is 2^32 + 1, which would turn into 1
    // if it were cut to 32 bits.
    const Case cases[] = {
        {R"({"loop": true})", R"(Clip "c": field "length" must be a number of seconds, 0 or more)"},
        {R"({"length": 1, "lenght": 2})", R"(Clip "c": field "lenght" is not a field of this description)"},
        {R"({"length": 1, "loop": 1})", R"(Clip "c": field "loop" must be true or false)"},
        {R"({"length": 1, "events": [{"time": 0.5, "operation": "A"}, {"time": 1.5, "operation": "B"}]})",
         R"(Clip "c": field "events[1].time" is 1.5, outside the clip (0 to 1))"},
        {R"({"length": 1, "events": [{"time": 0.5}]})",
         R"(Clip "c": field "events[0].operation" must name an operation)"},
        {R"({"length": 1, "events": [{"time": 0.5, "operation": "A", "argument": [1]}]})",
         R"(Clip "c": field "events[0].argument" must be an integer, a number or a text)"},
        {R"({"length": 1, "events": [{"time": 0.5, "operation": "A", "argument": 4294967297}]})",
         R"(Clip "c": field "events[0].argument" is an integer beyond 32 bits)"},
        {R"({"length": 1, "events": [{"time": 0.5, "operation": "A", "when": 1}]})",
         R"(Clip "c": field "events[0].when" is not a field of this description)"},
        {R"([1, 2])", R"(Clip "c": the description is not a JSON object)"},
        {R"({"length": )", R"(Clip "c": the text is not valid JSON)"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the entry count from including errors of the cases
        // before it.
        engine::LogCapture log;
        EXPECT_EQ(engine::AnimationLoader::ParseClipText("c", c.text), nullptr) << c.text;
        ASSERT_EQ(log.Entries().size(), 1u) << c.text;
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        // The parser's own reason may follow.
        EXPECT_EQ(log.Entries()[0].text.rfind(c.error, 0), 0u) << log.Entries()[0].text;
    }
}

TEST(AnimationLoaderTest, ReadsAndRefusesMasks) {
    const engine::MaskRef mask =
        engine::AnimationLoader::ParseMaskText("_UpperBody", R"({"parts": ["spine", "spine/arm.r"]})");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetName(), "_UpperBody");
    EXPECT_TRUE(mask->Contains("spine/arm.r"));
    EXPECT_FALSE(mask->Contains("leg.l"));

    engine::LogCapture log;
    // One entry that is not a text refuses the whole mask, although "spine" before it is valid.
    EXPECT_EQ(engine::AnimationLoader::ParseMaskText("m", R"({"parts": ["spine", 3]})"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, R"(Mask "m": field "parts[1]" must be a text)"));
}

}  // namespace
