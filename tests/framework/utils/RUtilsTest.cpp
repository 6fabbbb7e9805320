/*
 * Pins down the edge behaviour of the RUtils helpers, mostly through small tables of input and
 * expected result run in a loop. The cases dwell on what happens at limits: text that does not
 * parse, numbers that overflow, missing keys, empty lists and destroyed objects. Failure shows up
 * as a default, an empty result or a null, so callers have to know which one applies. The date
 * checks replace the source of RLocalClock and put it back afterwards, while the file checks work
 * below the data folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "framework/save/RLocalClock.h"
#include "framework/status/GameStatusEnum.h"
#include "framework/utils/RUtils.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace Ruvan {
namespace {

class RUtilsTest : public testing_support::FrameworkFixture {};

TEST_F(RUtilsTest, ParsingTakesTheWholeTextAndNeverTheLocale) {
    struct IntCase {
        const char* text;
        int value;
    };
    // Outer whitespace is dropped, then the whole rest must be one number: "12a" gives 0, not 12.
    // 2147483648 is one above the int maximum and also gives 0, so a caller cannot tell a failure
    // from a real zero.
    for (const IntCase& c : {IntCase{"12a", 0}, IntCase{"-7", -7}, IntCase{" 42\t", 42}, IntCase{"+5", 5},
                             IntCase{"", 0}, IntCase{"1.5", 0}, IntCase{"2147483648", 0}, IntCase{"+-1", 0}})
        EXPECT_EQ(RUtils::ToInt(c.text), c.value) << c.text;
    EXPECT_EQ(RUtils::ToLong("9000000000"), 9000000000LL);
    EXPECT_EQ(RUtils::ToLong("9x"), 0);

    struct FloatCase {
        const char* text;
        float value;
    };
    // The comma is not a decimal separator, so "1,5" fails as a whole and gives 0 rather than 1 or
    // 1.5.
    for (const FloatCase& c : {FloatCase{"1.5", 1.5f}, FloatCase{"-2.25e1", -22.5f}, FloatCase{" .5 ", 0.5f},
                               FloatCase{"1,5", 0.0f}, FloatCase{"abc", 0.0f}})
        EXPECT_FLOAT_EQ(RUtils::ToFloat(c.text), c.value) << c.text;

    EXPECT_TRUE(RUtils::ToBoolean("True"));
    EXPECT_TRUE(RUtils::ToBoolean(" true "));
    EXPECT_FALSE(RUtils::ToBoolean("FALSE"));
    EXPECT_FALSE(RUtils::ToBoolean("1"));
    EXPECT_TRUE(RUtils::IsNullOrWhiteSpace(" \t\n"));
    EXPECT_FALSE(RUtils::IsNullOrWhiteSpace(" x "));
}

TEST_F(RUtilsTest, TextOperations) {
    struct DigitCase {
        std::int64_t value;
        int digit;
        const char* text;
    };
    // The second number is a width filled with zeros on the left. The minus sign counts as a
    // character and is not moved to the front, so -7 at width 3 becomes "0-7". Text longer than
    // the width gives an empty string instead of being cut.
    for (const DigitCase& c : {DigitCase{7, 3, "007"}, DigitCase{1234, 3, ""}, DigitCase{-7, 3, "0-7"},
                               DigitCase{123, 3, "123"}, DigitCase{5, 0, ""}})
        EXPECT_EQ(RUtils::ToDigitString(c.value, c.digit), c.text) << c.value << " " << c.digit;

    // The arguments after the separator are which occurrence to find, where to start and where to
    // stop, with -1 for no stop. The commas lie at 1 and 3, so the first one counted from index 2
    // is at 3. The stop is exclusive.
    EXPECT_EQ(RUtils::IndexOfCertain("a,b,c", ",", 2, 0, -1), 3);
    EXPECT_EQ(RUtils::IndexOfCertain("a,b,c", ",", 1, 2, -1), 3);
    EXPECT_EQ(RUtils::IndexOfCertain("a,b,c", ",", 3, 0, -1), -1);
    EXPECT_EQ(RUtils::IndexOfCertain("a,b,c", ",", 2, 0, 3), -1);  // the second comma lies at the end
    EXPECT_EQ(RUtils::IndexOfCertain("a,b,c", ",", 1, 9, -1), -1);
}

TEST_F(RUtilsTest, HashesWrapInThirtyTwoBitsOverUtf16Units) {
    struct HashCase {
        const char* text;
        std::int32_t hash;
    };
    // The last text ends in a character that takes four bytes in UTF-8 but two units in UTF-16, so
    // it separates hashing by unit from hashing by byte or by character.
    for (const HashCase& c :
         {HashCase{"", 0}, HashCase{"a", 97}, HashCase{"ab", -2132316239}, HashCase{"Ruvan", -202198674},
          HashCase{"中文", -1099210934}, HashCase{"x\xF0\x9F\x98\x80", 15089853}})
        EXPECT_EQ(RUtils::GenerateHash(c.text), c.hash) << c.text;

    // Empty text stays empty; it does not get the digest that MD5 defines for empty input.
    EXPECT_EQ(RUtils::MD5Encrypting(""), "");
    EXPECT_EQ(RUtils::MD5Encrypting("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(RUtils::MD5Encrypting("中文"), "a7bac2239fcdcb3a067903d8077c4a07");

    EXPECT_EQ(RUtils::IntPow(2, 10), 1024);
    EXPECT_EQ(RUtils::IntPow(3, 0), 1);
    EXPECT_EQ(RUtils::IntPow(-2, 3), -8);
    // Overflow wraps: 10000000000 less twice 4294967296 leaves 1410065408.
    EXPECT_EQ(RUtils::IntPow(10, 10), 1410065408);
    EXPECT_EQ(RUtils::IntPow(2, 31), INT32_MIN);
}

TEST_F(RUtilsTest, Base64RoundTripsAndRefusesWhatIsNotBase64) {
    using Bytes = std::vector<std::uint8_t>;
    EXPECT_EQ(RUtils::Base64Encrypting(Bytes{'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(RUtils::Base64Encrypting(Bytes{'M', 'a'}), "TWE=");
    EXPECT_EQ(RUtils::Base64Encrypting(Bytes{'M'}), "TQ==");
    EXPECT_EQ(RUtils::Base64Encrypting(Bytes{}), "");
    for (const Bytes& bytes : {Bytes{0}, Bytes{0, 1}, Bytes{0, 1, 2}, Bytes{255, 254, 253, 252, 251}}) {
        const auto back = RUtils::Base64Decrypting(RUtils::Base64Encrypting(bytes));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, bytes);
    }
    // Empty text is refused although encoding no bytes yields it, so an empty buffer does not
    // survive the round trip. The others fail on length, a foreign character, or padding that
    // comes before the end.
    for (const char* bad : {"", "TQ=", "T@==", "TQ==TQ==x", "=QQQ", "TQ=Q"})
        EXPECT_FALSE(RUtils::Base64Decrypting(bad)) << bad;
}

TEST_F(RUtilsTest, TablesGiveTypedValuesOrTheDefault) {
    const auto table = nlohmann::json::parse(
        R"({"i": 3, "big": 9000000000, "f": 2.5, "s": "text", "b": true, "l": [1, 2], "mixed": [1, "x"], "t": {"k": 1}})");
    EXPECT_EQ(RUtils::GetInt(table, "i"), 3);
    // 9000000000 does not fit an int and 2.5 is not a whole number; both give the default rather
    // than a truncated value. The other way is allowed: GetFloat accepts the integer 3.
    EXPECT_EQ(RUtils::GetInt(table, "big", -1), -1);
    EXPECT_EQ(RUtils::GetInt(table, "f", -1), -1);
    EXPECT_EQ(RUtils::GetInt(table, "missing", 8), 8);
    EXPECT_FLOAT_EQ(RUtils::GetFloat(table, "f"), 2.5f);
    EXPECT_FLOAT_EQ(RUtils::GetFloat(table, "i"), 3.0f);
    EXPECT_EQ(RUtils::GetString(table, "s"), "text");
    EXPECT_EQ(RUtils::GetString(table, "i", "d"), "d");
    EXPECT_TRUE(RUtils::GetValue<bool>(table, "b", false));
    EXPECT_NE(RUtils::GetList(table, "l"), nullptr);
    EXPECT_EQ(RUtils::GetList(table, "t"), nullptr);
    ASSERT_NE(RUtils::GetTable(table, "t"), nullptr);
    EXPECT_EQ(RUtils::GetInt(*RUtils::GetTable(table, "t"), "k"), 1);
    EXPECT_EQ(RUtils::GetArray<int>(table, "l"), (std::vector<int>{1, 2}));
    // One element of the wrong kind fails the whole array; no partial list comes back.
    EXPECT_FALSE(RUtils::GetArray<int>(table, "mixed"));
    EXPECT_FALSE(RUtils::GetArray<int>(table, "s"));
    EXPECT_EQ(RUtils::GetInt(nlohmann::json::array(), "i", 4), 4);
}

TEST_F(RUtilsTest, EnumerationsStepInNumericOrderAndWrap) {
    EXPECT_EQ(RUtils::Next(ActionStatusEnum::Enter), ActionStatusEnum::Stay);
    EXPECT_EQ(RUtils::Next(ActionStatusEnum::Exit), ActionStatusEnum::Enter);
    EXPECT_TRUE(RUtils::IsLast(ActionStatusEnum::Exit));
    EXPECT_FALSE(RUtils::IsLast(ActionStatusEnum::Stay));
    EXPECT_EQ(RUtils::Next(GameStatusEnum::Store), GameStatusEnum::None);
    // A value without a declared name is written as its number.
    EXPECT_EQ(EnumName(static_cast<GameStatusEnum>(42)), "42");
    EXPECT_EQ(EnumFromName<GameStatusEnum>("Gaming"), GameStatusEnum::Gaming);
}

TEST_F(RUtilsTest, ListsStepRoundAndInsertWithinBounds) {
    std::vector<engine::Ref<engine::SceneObject>> list;
    for (const char* name : {"A", "B", "C"})
        list.emplace_back(World().CreateObject(name));
    EXPECT_EQ(RUtils::GetNext(list, list[2]), list[0]);
    EXPECT_EQ(RUtils::GetNext(list, list[0]), list[1]);
    EXPECT_EQ(RUtils::GetPrev(list, list[0]), list[2]);
    EXPECT_EQ(RUtils::GetPrev(list, list[2]), list[1]);
    const engine::Ref<engine::SceneObject> stranger(World().CreateObject("D"));
    // An element that is not in the list has no neighbour, so the result is null, as it is for an
    // empty list.
    EXPECT_TRUE(engine::IsNull(RUtils::GetNext(list, stranger)));
    EXPECT_TRUE(engine::IsNull(RUtils::GetNext({}, list[0])));
    // The destroyed object's entry remains in the list, but asking for the neighbour of a dead
    // reference gives null.
    World().DestroyImmediate(list[1].Get());
    EXPECT_TRUE(engine::IsNull(RUtils::GetPrev(list, list[1])));

    struct InsertCase {
        std::vector<int> before;
        int index;
        std::vector<int> after;
    };
    // The value 9 goes in at the index, and -1 means append. An index equal to the size is valid,
    // as the empty list with 0 shows; 5 and -2 lie outside and leave the list unchanged.
    for (const InsertCase& c :
         {InsertCase{{1}, -1, {1, 9}}, InsertCase{{1}, 0, {9, 1}}, InsertCase{{1, 2}, 1, {1, 9, 2}},
          InsertCase{{}, 0, {9}}, InsertCase{{1}, 5, {1}}, InsertCase{{1}, -2, {1}}}) {
        std::vector<int> array = c.before;
        RUtils::AddElementAt(array, 9, c.index);
        EXPECT_EQ(array, c.after) << c.index;
    }
}

TEST_F(RUtilsTest, Geometry) {
    struct AngleCase {
        float degrees;
        float clamped;
    };
    // The result lies above -180 and up to 180, so -180 itself turns into 180, and 540 loses one
    // full turn.
    for (const AngleCase& c : {AngleCase{540, 180}, AngleCase{-190, 170}, AngleCase{180, 180},
                               AngleCase{-180, 180}, AngleCase{359, -1}, AngleCase{0, 0}})
        EXPECT_FLOAT_EQ(RUtils::ClampAngle180(c.degrees), c.clamped) << c.degrees;
    EXPECT_FLOAT_EQ(RUtils::ClampAbs1(-3.0f), -1.0f);

    // Maps the first value from one range to another: 5 is halfway through 0 to 10, hence 150. An
    // input range without width gives 0 instead of dividing by zero. The flag holds the result at
    // the end of the output range, even when that range runs downwards.
    EXPECT_FLOAT_EQ(RUtils::CalValueByLimit(5, 0, 10, 100, 200, false), 150.0f);
    EXPECT_FLOAT_EQ(RUtils::CalValueByLimit(5, 3, 3, 100, 200, false), 0.0f);
    EXPECT_FLOAT_EQ(RUtils::CalValueByLimit(20, 0, 10, 100, 200, true), 200.0f);
    EXPECT_FLOAT_EQ(RUtils::CalValueByLimit(20, 0, 10, 200, 100, true), 100.0f);

    using V = engine::Vector3;
    // The sign depends on the order of the two vectors, so swapping them flips it.
    EXPECT_NEAR(RUtils::CalAngle(V(1, 0, 0), V(0, 0, 1)), -90.0f, 1e-4f);
    EXPECT_NEAR(RUtils::CalAngle(V(0, 0, 1), V(1, 0, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(RUtils::CalAngle(V(1, 0, 0), V(0, 1, 0)), 90.0f, 1e-4f);  // flat on the ground: z decides
    EXPECT_NEAR(RUtils::CalAngle(V(0, 1, 0), V(1, 0, 0)), -90.0f, 1e-4f);
    EXPECT_EQ(RUtils::CalAngle(V(0), V(1, 0, 0)), 0.0f);

    // Four steps of 90 degrees give five points, because the first is repeated to close the
    // outline. It starts at the top, and true runs clockwise. With false, as in the ring below,
    // the next point lies at 360 - 20 = 340 degrees.
    const auto square = RUtils::CalRegularPolygonPoints(90, 4, 1, true);
    ASSERT_TRUE(square);
    const std::vector<engine::Vector2> expected{{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    ASSERT_EQ(square->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR((*square)[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR((*square)[i].y, expected[i].y, 1e-5f) << i;
    }
    const auto ring = RUtils::CalRegularPolygonPoints(20, 18, 2, false);
    ASSERT_TRUE(ring);
    EXPECT_NEAR((*ring)[1].x, 2 * std::sin(340 * 0.0174532925f), 1e-5f);
    EXPECT_FALSE(RUtils::CalRegularPolygonPoints(0, 4, 1, true));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "configs error"));

    EXPECT_EQ(RUtils::Bezier(0.5f, {}), V(0));
    EXPECT_EQ(RUtils::Bezier(0.3f, {V(4, 5, 6)}), V(4, 5, 6));
    // The weights at 0.5 are 0.25, 0.5 and 0.25, so y is 0.5 * 2 = 1: the curve passes below its
    // middle control point.
    const V curve = RUtils::Bezier(0.5f, {V(0, 0, 0), V(1, 2, 0), V(2, 0, 0)});
    EXPECT_NEAR(curve.x, 1.0f, 1e-6f);
    EXPECT_NEAR(curve.y, 1.0f, 1e-6f);

    EXPECT_EQ(RUtils::Negate({0.25f, 1.0f, 0.0f, 0.5f}), engine::Color(0.75f, 0.0f, 1.0f, 0.5f));
    struct HsvCase {
        engine::Color rgb;
        V hsv;
    };
    // Hue is a fraction of a full turn, so magenta is 5/6 and not a negative angle. Grey and black
    // have no hue of their own and report 0.
    for (const HsvCase& c :
         {HsvCase{{1, 0, 0, 1}, {0, 1, 1}}, HsvCase{{0, 1, 0, 1}, {1.0f / 3, 1, 1}},
          HsvCase{{0, 0, 0.5f, 1}, {2.0f / 3, 1, 0.5f}}, HsvCase{{1, 0, 1, 1}, {5.0f / 6, 1, 1}},
          HsvCase{{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}}, HsvCase{{0, 0, 0, 1}, {0, 0, 0}}}) {
        const V hsv = RUtils::RGBToHSV(c.rgb);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(hsv[k], c.hsv[k], 1e-6f) << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b;
    }

    engine::Transform& t = World().CreateObject("arrow")->GetTransform();
    t.SetPosition(V(1, 1, 0));
    // The target is straight above, and the right side has to turn 90 degrees to face it. In the
    // second call the target lies to the right, and the down side needs the same turn.
    RUtils::LookAt2D(t, V(1, 3, 0), RUtils::FacingDir::Right);
    EXPECT_NEAR(t.GetEulerAngles().z, 90.0f, 1e-3f);
    RUtils::LookAt2D(t, V(3, 1, 0), RUtils::FacingDir::Down);
    EXPECT_NEAR(t.GetEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(RUtilsTest, RandomValuesKeepTheirRanges) {
    bool sawMinus = false;
    bool sawPlus = false;
    for (int i = 0; i < 200; ++i) {
        const int sign = RUtils::RandomSign();
        sawMinus = sawMinus || sign == -1;
        sawPlus = sawPlus || sign == 1;
        EXPECT_NEAR(glm::length(RUtils::RandomPointOnCircle()), 1.0f, 1e-5f);
        // The first three numbers describe two bands around 0, from -2 to -1 and from 1 to 2; the
        // last two are the limits that a band must fit.
        const float right = RUtils::RandomByIORange(0, 1, 2, -0.5f, 5);  // no room on the left: always right
        EXPECT_TRUE(right >= 1 && right <= 2) << right;
        const float left = RUtils::RandomByIORange(0, 1, 2, -5, 0.5f);  // no room on the right: always left
        EXPECT_TRUE(left >= -2 && left <= -1) << left;
    }
    EXPECT_TRUE(sawMinus && sawPlus);

    double sum = 0;
    double squares = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const double x = RUtils::NormalDistribution();
        sum += x;
        squares += x * x;
    }
    // With 4000 independent draws the mean strays by about 0.016 and the mean square by about
    // 0.022, so a tolerance of 0.1 rarely fails by chance.
    EXPECT_NEAR(sum / kDraws, 0.0, 0.1);
    EXPECT_NEAR(squares / kDraws, 1.0, 0.1);
}

TEST_F(RUtilsTest, DatesAndFiles) {
    using namespace std::chrono;
    const RDateTime now = RDateTimeText::Make(2021, 3, 28, 12);
    // Pinning the clock makes the exact limits testable: 30 seconds against a limit of 30 passes,
    // and 31 fails. With the flag true the date must lie ahead by the given number of days, so a
    // past date fails.
    RLocalClock::SetSource([now] { return now; });
    EXPECT_TRUE(RUtils::CheckDate(now - hours(48), 1.5, false));
    EXPECT_FALSE(RUtils::CheckDate(now - hours(48), 2.5, false));
    EXPECT_TRUE(RUtils::CheckDate(now + hours(48), 1.5, true));
    EXPECT_FALSE(RUtils::CheckDate(now - hours(48), 1.5, true));
    EXPECT_TRUE(RUtils::CheckSecond(now - seconds(30), 30, false));
    EXPECT_FALSE(RUtils::CheckSecond(now - seconds(30), 31, false));
    // The source is set through a static call, so a pinned time left in place could outlast this
    // test.
    RLocalClock::SetSource(nullptr);
    EXPECT_EQ(RDateTimeText::Format(RUtils::UTCFirst()), "0001-01-01T00:00:00.000000");

    RUtils::CreateFolderWithPlaceholder("saves/slot");
    EXPECT_TRUE(engine::Files::Exists(engine::DataFolder::Path() / "saves/slot/Placeholder.txt"));

    engine::Files::Write(engine::DataFolder::Path() / "one.txt", "same");
    engine::Files::Write(engine::DataFolder::Path() / "two.txt", "same");
    engine::Files::Write(engine::DataFolder::Path() / "three.txt", "other");
    EXPECT_TRUE(RUtils::FileEquals("one.txt", "two.txt"));
    EXPECT_FALSE(RUtils::FileEquals("one.txt", "three.txt"));
    // A file that does not exist makes the comparison false.
    EXPECT_FALSE(RUtils::FileEquals("one.txt", "missing.txt"));
}

}  // namespace
}  // namespace Ruvan
