/*
 * Implements the stateless helpers of RUtils, built mostly on a few shared routines. Number
 * parsing goes through Trim and ParseWhole, which give a value only when the complete text is
 * consumed, and the callers turn a missing value into 0. Table lookups go through Find, which
 * yields a pointer into the caller's JSON or null. Date checks share SecondsBetween, and file
 * helpers resolve their paths with InDataFolder first. No state is kept here, but the random
 * helpers advance engine::Random, so the number and order of their draws decide what a seeded run
 * produces.
 */
#include "framework/utils/RUtils.h"

#include <openssl/evp.h>

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "framework/save/RLocalClock.h"
#include "framework/utils/Base64.h"

namespace Ruvan {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// The six blanks are spelled out instead of calling std::isspace, which depends on the locale and
// is undefined for negative char values such as UTF-8 bytes.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The whole trimmed text as a T, a leading "+" allowed; nothing otherwise.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts "-" but not "+", so one plus is dropped. "+-5" keeps its plus and is
    // therefore refused instead of being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    } else {
        result = std::from_chars(text.data(), text.data() + text.size(), value);
    }
    // Stopping early counts as failure: "12px" leaves ptr at "p" and gives nothing. So does a
    // value out of range, such as "2147483648" for a 32-bit int.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Calls `unit` with each UTF-16 code unit of UTF-8 text; a byte that starts no valid sequence
// counts as U+FFFD.
template <typename F>
void ForEachUtf16(std::string_view text, F&& unit) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // These defaults stand whenever no branch below accepts a sequence, so a bad byte yields
        // one U+FFFD and the scan resumes at the very next byte. A text ending in the cut-off pair
        // E2 82 gives two of them.
        std::uint32_t cp = 0xFFFD;
        int length = 1;
        const unsigned char b = *p;
        auto continuation = [&](int n) {
            // The length test must come before the loop, which would otherwise read past the end
            // on a truncated sequence.
            if (end - p < n + 1) return false;
            for (int i = 1; i <= n; ++i)
                if ((p[i] & 0xC0) != 0x80) return false;
            return true;
        };
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b < 0xE0 && continuation(1)) {
            // Lead bytes C0 and C1 never get here, as they could only encode ASCII in overlong
            // form. C3 A9 gives (3 << 6) | 0x29 = U+00E9.
            cp = ((b & 0x1Fu) << 6) | (p[1] & 0x3Fu);
            length = 2;
        } else if (b >= 0xE0 && b < 0xF0 && continuation(2)) {
            const std::uint32_t v = ((b & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            // Refuses overlong forms and encoded surrogates. ED A0 80 would be 0xD800, so its
            // three bytes count as three U+FFFD.
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                length = 3;
            }
        } else if (b >= 0xF0 && b < 0xF5 && continuation(3)) {
            const std::uint32_t v =
                ((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
            // Below 0x10000 the form is overlong, and above 0x10FFFF UTF-16 has no pair for it.
            if (v >= 0x10000 && v <= 0x10FFFF) {
                cp = v;
                length = 4;
            }
        }
        if (cp >= 0x10000) {
            // The remaining 20 bits are split into two halves of ten. U+1F600 becomes 0xF600,
            // giving D83D and then DE00.
            cp -= 0x10000;
            unit(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            unit(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            unit(static_cast<std::uint16_t>(cp));
        }
        p += length;
    }
}

// The result is signed: negative when date lies on the other side of now than afterNow asks for,
// so such a date fails any positive threshold.
double SecondsBetween(RDateTime date, bool afterNow) {
    const RDateTime now = RLocalClock::Now();
    const auto difference = afterNow ? date - now : now - date;
    return std::chrono::duration<double>(difference).count();
}

}  // namespace

bool RUtils::IsNullOrWhiteSpace(std::string_view text) {
    return Trim(text).empty();
}

int RUtils::ToInt(std::string_view text) {
    return ParseWhole<int>(text).value_or(0);
}

std::int64_t RUtils::ToLong(std::string_view text) {
    return ParseWhole<std::int64_t>(text).value_or(0);
}

float RUtils::ToFloat(std::string_view text) {
    return ParseWhole<float>(text).value_or(0.0f);
}

bool RUtils::ToBoolean(std::string_view text) {
    const std::string_view t = Trim(text);
    auto equalsIgnoringCase = [t](std::string_view word) {
        return t.size() == word.size() && std::equal(t.begin(), t.end(), word.begin(), [](char a, char b) {
                   // Only the text is folded to lower case, so the word passed in must already be
                   // lower case.
                   return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
               });
    };
    return equalsIgnoringCase("true");
}

std::string RUtils::ToDigitString(std::int64_t value, int digit) {
    const std::string number = std::to_string(value);
    // This test also protects the unsigned subtraction below from wrapping. With digit 4, 7 gives
    // "0007" and -5 gives "00-5"; 12345 gives an empty string.
    if (digit <= 0 || number.size() > static_cast<std::size_t>(digit)) return {};
    return std::string(static_cast<std::size_t>(digit) - number.size(), '0') + number;
}

int RUtils::IndexOfCertain(std::string_view text, std::string_view value, int certain, int start, int end) {
    if (end == -1) end = static_cast<int>(text.size());
    if (certain < 1 || start < 0 || end < start || end > static_cast<int>(text.size())) return -1;
    // Cut only at the end, not at start, so that positions found in range are also positions in
    // text.
    const std::string_view range = text.substr(0, static_cast<std::size_t>(end));
    std::size_t from = static_cast<std::size_t>(start);
    std::size_t found = std::string_view::npos;
    for (int i = 0; i < certain; ++i) {
        found = range.find(value, from);
        if (found == std::string_view::npos) return -1;
        // Continuing behind the whole match means overlapping ones are not counted: "aa" occurs
        // once in "aaa". For the second "," in "a,b,c", the search finds 1, goes on from 2 and
        // returns 3.
        from = found + value.size();
    }
    return static_cast<int>(found);
}

std::int32_t RUtils::GenerateHash(std::string_view text) {
    // Unsigned arithmetic makes the wrapping well defined; signed overflow would not be. "A" gives
    // 65; for "AB" the multiplier has become 2634698159 and the result is -543311439.
    std::uint32_t a = 63689;
    std::uint32_t h = 0;
    ForEachUtf16(text, [&](std::uint16_t c) {
        h = h * a + c;
        a *= 378551u;
    });
    return static_cast<std::int32_t>(h);
}

std::string RUtils::Base64Encrypting(const std::vector<std::uint8_t>& bytes) {
    return Base64::Encode(bytes);
}

std::optional<std::vector<std::uint8_t>> RUtils::Base64Decrypting(std::string_view text) {
    // Settled before decoding, so the answer for empty text does not depend on what Base64::Decode
    // makes of it.
    if (text.empty()) return std::nullopt;
    return Base64::Decode(text);
}

std::string RUtils::MD5Encrypting(std::string_view text) {
    if (text.empty()) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success. It can fail where the OpenSSL setup does not offer MD5, and
    // the caller then gets the same empty string as for empty text, told apart only by the log.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        engine::Log::Error("MD5 is not available");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first, so 0x3f is written "3f".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// The pointer refers into table and is good only while that entry stays in place. A key holding
// JSON null is still found; rejecting it is left to the type checks of the callers.
const nlohmann::json* RUtils::Find(const nlohmann::json& table, const std::string& key) {
    if (!table.is_object()) return nullptr;
    const auto it = table.find(key);
    return it != table.end() ? &*it : nullptr;
}

// A number stored as 3.5 or as the text "3" is not converted; it gives the default.
int RUtils::GetInt(const nlohmann::json& table, const std::string& key, int defaultValue) {
    return GetValue<int>(table, key, defaultValue);
}

float RUtils::GetFloat(const nlohmann::json& table, const std::string& key, float defaultValue) {
    return GetValue<float>(table, key, defaultValue);
}

std::string RUtils::GetString(const nlohmann::json& table, const std::string& key,
                              const std::string& defaultValue) {
    return GetValue<std::string>(table, key, defaultValue);
}

const nlohmann::json* RUtils::GetList(const nlohmann::json& table, const std::string& key) {
    const nlohmann::json* value = Find(table, key);
    return value != nullptr && value->is_array() ? value : nullptr;
}

const nlohmann::json* RUtils::GetTable(const nlohmann::json& table, const std::string& key) {
    const nlohmann::json* value = Find(table, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

std::int32_t RUtils::IntPow(std::int32_t value, int power) {
    std::uint32_t result = 1;
    std::uint32_t base = static_cast<std::uint32_t>(value);
    for (; power > 0; power >>= 1) {
        // Each set bit of power multiplies in the matching square. For 3 to the 5th (binary 101),
        // result becomes 3, base goes 9, then 81, and 3 * 81 = 243. Power 0 skips the loop and
        // gives 1.
        if ((power & 1) != 0) result *= base;
        base *= base;
    }
    return static_cast<std::int32_t>(result);
}

float RUtils::ClampAbs1(float value) {
    return std::clamp(value, -1.0f, 1.0f);
}

float RUtils::ClampAngle180(float degrees) {
    // fmod keeps the sign of its input, so -190 stays -190, is lifted to 170 and returned. 540
    // becomes 180, which is kept because only larger values are turned negative.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which this brings back to
    // 0.
    if (a >= 360.0f) a -= 360.0f;
    return a > 180.0f ? a - 360.0f : a;
}

float RUtils::CalValueByLimit(float value, float oldLow, float oldHigh, float newLow, float newHigh,
                              bool clamp) {
    if (oldLow == oldHigh) return 0.0f;
    const float mapped = (value - oldLow) / (oldHigh - oldLow) * (newHigh - newLow) + newLow;
    if (!clamp) return mapped;
    // The new range may run downward, while std::clamp needs its bounds in order. Mapping 12 from
    // [0, 10] to [1, 0] gives about -0.2, which is clamped to 0.
    return std::clamp(mapped, std::min(newLow, newHigh), std::max(newLow, newHigh));
}

float RUtils::CalAngle(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 normal = glm::cross(from, to);
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    float angle = 0.0f;
    // Vectors of almost no length keep angle 0 rather than dividing by about zero. The clamp
    // matters because rounding can push the cosine slightly past 1, where acos returns NaN.
    if (denominator >= 1e-15f)
        angle = std::acos(std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * kRadToDeg;
    float side = glm::dot(normal, engine::kUp);
    if (side == 0.0f) side = normal.z;
    return side >= 0.0f ? angle : -angle;
}

void RUtils::LookAt2D(engine::Transform& transform, const engine::Transform& target, FacingDir dir) {
    LookAt2D(transform, target.GetPosition(), dir);
}

void RUtils::LookAt2D(engine::Transform& transform, const engine::Vector3& target, FacingDir dir) {
    const engine::Vector3 offset = target - transform.GetPosition();
    // The enumerator's value is itself the degrees to add: an offset of (1, 1) gives 45, and with
    // Down 135. A target at the same x and y gives atan2(0, 0) = 0, leaving just the facing
    // offset.
    const float angle = std::atan2(offset.y, offset.x) * kRadToDeg + static_cast<float>(dir);
    // The whole rotation is replaced, so any earlier tilt about x or y is lost.
    transform.SetRotation(engine::QuaternionFromEuler({0.0f, 0.0f, angle}));
}

std::optional<std::vector<engine::Vector2>> RUtils::CalRegularPolygonPoints(float angle, int count,
                                                                            float radius, bool clockwise) {
    if (angle <= 0.0f || count <= 0) {
        engine::Log::Error("configs error");
        return std::nullopt;
    }
    std::vector<engine::Vector2> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const float theta =
            clockwise ? static_cast<float>(i) * angle : 360.0f - static_cast<float>(i + 18 - count) * angle;
        const float r = theta * kDegToRad;
        // Sine goes to x and cosine to y, which puts angle 0 on +y. Clockwise with angle 90, count
        // 4 and radius 1 gives about (0, 1), (1, 0), (0, -1), (-1, 0) and (0, 1) again, closing
        // the outline.
        points.emplace_back(std::sin(r) * radius, std::cos(r) * radius);
    }
    return points;
}

engine::Vector3 RUtils::Bezier(float t, const std::vector<engine::Vector3>& points) {
    if (points.empty()) return engine::Vector3(0.0f);
    std::vector<engine::Vector3> level = points;
    while (level.size() >= 2) {
        // Blending in place works because slot k + 1 still holds the old level when slot k is
        // written. With x values 0, 10, 20 and t = 0.5 the levels are 5, 15 and then 10. t is not
        // limited, so values outside [0, 1] extrapolate.
        for (std::size_t k = 0; k + 1 < level.size(); ++k)
            level[k] = (1.0f - t) * level[k] + t * level[k + 1];
        level.pop_back();
    }
    return level.front();
}

engine::Color RUtils::Negate(const engine::Color& color) {
    return {1.0f - color.r, 1.0f - color.g, 1.0f - color.b, color.a};
}

engine::Vector3 RUtils::RGBToHSV(const engine::Color& color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    float hue = 0.0f;
    // Greys have no hue and would divide by zero, so they keep hue 0.
    if (delta > 0.0f) {
        if (max == color.r) {
            hue = (color.g - color.b) / delta;
        } else if (max == color.g) {
            hue = 2.0f + (color.b - color.r) / delta;
        } else {
            hue = 4.0f + (color.r - color.g) / delta;
        }
        hue /= 6.0f;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
        // wraps to 0.917.
        if (hue < 0.0f) hue += 1.0f;
    }
    const float saturation = max > 0.0f ? delta / max : 0.0f;
    return {hue, saturation, max};
}

float RUtils::RandomAngle() {
    return engine::Random::Range(0.0f, 360.0f);
}

int RUtils::RandomSign() {
    return engine::Random::Range(0, 2) == 1 ? -1 : 1;
}

engine::Vector2 RUtils::RandomPointOnCircle() {
    const float theta = engine::Random::Range(0.0f, 6.2831853071795864f);
    return {std::sin(theta), std::cos(theta)};
}

engine::Vector3 RUtils::RandomV3() {
    const float x = engine::Random::Range(0.0f, 360.0f);
    const float y = engine::Random::Range(0.0f, 360.0f);
    const float z = engine::Random::Range(0.0f, 360.0f);
    return {x, y, z};
}

float RUtils::RandomByIORange(float center, float inRadius, float outRadius, float leftLimit,
                              float rightLimit) {
    const int side = engine::Random::Range(0, 2);
    const float r = engine::Random::Range(center + inRadius, center + outRadius);
    float factor = 1.0f;
    // The left limit is tested first, so it decides when both limits cut into the inner radius.
    // The random side counts only when neither does.
    if (leftLimit > center - inRadius) {
        factor = 1.0f;
    } else if (rightLimit < center + inRadius || side == 1) {
        factor = -1.0f;
    }
    const float value = r * factor;
    if (value < leftLimit) return leftLimit;
    if (value > rightLimit) return rightLimit;
    return value;
}

float RUtils::NormalDistribution() {
    float u = 0.0f;
    float w = 0.0f;
    do {
        u = engine::Random::Range(-1.0f, 1.0f);
        const float v = engine::Random::Range(-1.0f, 1.0f);
        w = u * u + v * v;
    } while (w == 0.0f || w >= 1.0f);
    return u * std::sqrt(-2.0f * std::log(w) / w);
}

float RUtils::NormalDistribution(float mean, float stdDev) {
    return NormalDistribution() * stdDev + mean;
}

int RUtils::NormalDistribution(int mean, int stdDev) {
    const double value =
        static_cast<double>(NormalDistribution(static_cast<float>(mean), static_cast<float>(stdDev)));
    // Clamped as a double, which holds both int limits exactly where a float cannot; converting an
    // out-of-range value to int would be undefined. Mean 10, deviation 3 and a draw of -0.5 give
    // 8.5, returned as 8.
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

bool RUtils::CheckDate(RDateTime date, double days, bool afterNow) {
    // A day is 86400 elapsed seconds, not a change of calendar date: 23:00 to 01:00 is only about
    // 0.08 days.
    return SecondsBetween(date, afterNow) / 86400.0 >= days;
}

bool RUtils::CheckSecond(RDateTime date, double seconds, bool afterNow) {
    return SecondsBetween(date, afterNow) >= seconds;
}

RDateTime RUtils::UTCFirst() {
    using namespace std::chrono;
    return time_point_cast<microseconds>(local_days{year{1} / January / 1});
}

std::filesystem::path RUtils::InDataFolder(const std::string& path) {
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : engine::DataFolder::Path() / p;
}

void RUtils::CreateFolderWithPlaceholder(const std::string& path) {
    const std::filesystem::path folder = InDataFolder(path);
    std::error_code ec;
    // An existing folder is left untouched and gets no placeholder, even if it is empty.
    if (std::filesystem::exists(folder, ec)) return;
    // Missing parent folders are made as well, and the error_code form reports failure without
    // throwing.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::Log::Error("cannot create the folder " + folder.string() + ": " + ec.message());
        return;
    }
    engine::Files::Write(folder / "Placeholder.txt", "");
}

bool RUtils::FileEquals(const std::string& path1, const std::string& path2) {
    // Both files are loaded whole, the second only if the first could be read.
    const auto a = engine::Files::Read(InDataFolder(path1));
    if (!a) return false;
    const auto b = engine::Files::Read(InDataFolder(path2));
    return b && *a == *b;
}

}  // namespace Ruvan
