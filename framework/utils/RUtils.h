#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Color.h"
#include "framework/save/RDateTime.h"
#include "framework/utils/EnumInfo.h"

namespace Ruvan {

// Plain operations: parsing, hashing, text, dates, files, geometry, random values, enumeration
// stepping and lookups in untyped (JSON) tables. Parsing and formatting never depend on the
// machine's locale; random values come from engine::Random.
class RUtils {
  public:
    // A degree offset for LookAt2D.
    enum class FacingDir : std::int32_t { Right = 0, Down = 90, Left = 180, Up = 270 };

    // --- text -------------------------------------------------------------------------------------

    static bool IsNullOrWhiteSpace(std::string_view text);

    // The whole text as a number (surrounding blanks and a leading sign allowed); 0 or false when it
    // is not one.
    static int ToInt(std::string_view text);
    static std::int64_t ToLong(std::string_view text);
    static float ToFloat(std::string_view text);
    // "true" or "false" in any case.
    static bool ToBoolean(std::string_view text);

    // The decimal text left-padded with "0" to `digit` characters, zeros before a minus sign; empty
    // when digit <= 0 or the number is longer.
    static std::string ToDigitString(std::int64_t value, int digit);

    // Byte index of the certain-th occurrence (1: the first) of value in text[start, end) (end -1:
    // the text's length), each search going on after the previous match; -1 when there are fewer.
    static int IndexOfCertain(std::string_view text, std::string_view value, int certain, int start, int end);

    // h = h * a + c, a = a * 378551 over the UTF-16 code units, from a = 63689 and h = 0, wrapping
    // in 32 bits.
    static std::int32_t GenerateHash(std::string_view text);

    static std::string Base64Encrypting(const std::vector<std::uint8_t>& bytes);
    // Nothing for empty text and for text that is not Base64.
    static std::optional<std::vector<std::uint8_t>> Base64Decrypting(std::string_view text);
    // 32 lower-case hexadecimal digits of the MD5 of the UTF-8 bytes; empty for empty text.
    static std::string MD5Encrypting(std::string_view text);

    // --- untyped tables ---------------------------------------------------------------------------

    // The table's value for key when present and a T (an integer T only when it fits), else the
    // default.
    template <typename T>
    static T GetValue(const nlohmann::json& table, const std::string& key, T defaultValue) {
        const nlohmann::json* value = Find(table, key);
        if (value == nullptr) return defaultValue;
        return As<T>(*value).value_or(std::move(defaultValue));
    }
    static int GetInt(const nlohmann::json& table, const std::string& key, int defaultValue = 0);
    static float GetFloat(const nlohmann::json& table, const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const nlohmann::json& table, const std::string& key,
                                 const std::string& defaultValue = "");
    // The list or nested table under key, or null.
    static const nlohmann::json* GetList(const nlohmann::json& table, const std::string& key);
    static const nlohmann::json* GetTable(const nlohmann::json& table, const std::string& key);
    // The list under key as T values; nothing when it is missing, not a list, or holds a non-T.
    template <typename T>
    static std::optional<std::vector<T>> GetArray(const nlohmann::json& table, const std::string& key) {
        const nlohmann::json* list = GetList(table, key);
        if (list == nullptr) return std::nullopt;
        std::vector<T> out;
        out.reserve(list->size());
        for (const nlohmann::json& element : *list) {
            std::optional<T> v = As<T>(element);
            if (!v) return std::nullopt;
            out.push_back(std::move(*v));
        }
        return out;
    }

    // --- enumerations and lists -------------------------------------------------------------------

    // The next value in ascending numeric order, the first after the last (and for a value the
    // enumeration does not name).
    template <DescribedEnum E>
    static E Next(E value) {
        constexpr auto values = EnumValuesAscending<E>();
        const auto it = std::find(values.begin(), values.end(), value);
        if (it == values.end() || it + 1 == values.end()) return values.front();
        return *(it + 1);
    }
    template <DescribedEnum E>
    static bool IsLast(E value) {
        constexpr auto values = EnumValuesAscending<E>();
        return value == values.back();
    }

    // The item after (before) the given one, wrapping round; null when the list is empty, the item
    // is gone or it is not in the list.
    template <typename T>
    static engine::Ref<T> GetNext(const std::vector<engine::Ref<T>>& list, const engine::Ref<T>& item) {
        const int at = IndexOfLive(list, item);
        if (at < 0) return nullptr;
        return list[(static_cast<std::size_t>(at) + 1) % list.size()];
    }
    template <typename T>
    static engine::Ref<T> GetPrev(const std::vector<engine::Ref<T>>& list, const engine::Ref<T>& item) {
        const int at = IndexOfLive(list, item);
        if (at < 0) return nullptr;
        return list[(static_cast<std::size_t>(at) + list.size() - 1) % list.size()];
    }

    // Inserts item before `index` (-1: at the end). Any other index outside [0, size] leaves the
    // array as it is.
    template <typename T>
    static void AddElementAt(std::vector<T>& array, const T& item, int index) {
        const int size = static_cast<int>(array.size());
        if (index == -1) index = size;
        if (index < 0 || index > size) return;
        array.insert(array.begin() + index, item);
    }

    // --- numbers and geometry ---------------------------------------------------------------------

    // value to the power (power >= 0) by repeated squaring, wrapping in 32 bits.
    static std::int32_t IntPow(std::int32_t value, int power);
    static float ClampAbs1(float value);
    // Into (-180, 180].
    static float ClampAngle180(float degrees);
    // [oldLow, oldHigh] mapped linearly onto [newLow, newHigh]; 0 when oldLow == oldHigh; with clamp,
    // kept within the new range.
    static float CalValueByLimit(float value, float oldLow, float oldHigh, float newLow, float newHigh,
                                 bool clamp);
    // The angle from `from` to `to` in degrees, signed by the side the cross product points to
    // (up, else z when it lies flat), + for 0.
    static float CalAngle(const engine::Vector3& from, const engine::Vector3& to);
    static engine::Vector2 ToV2(const engine::Vector3& v) { return {v.x, v.y}; }
    // Turns the transform about z to face the target in the x-y plane, plus the facing offset.
    static void LookAt2D(engine::Transform& transform, const engine::Transform& target, FacingDir dir);
    static void LookAt2D(engine::Transform& transform, const engine::Vector3& target, FacingDir dir);
    // count + 1 points on a circle of radius, `angle` degrees apart, measured from +y toward +x;
    // nothing (and the error "configs error") when angle <= 0 or count <= 0.
    static std::optional<std::vector<engine::Vector2>> CalRegularPolygonPoints(float angle, int count,
                                                                               float radius, bool clockwise);
    // De Casteljau's point at t; the zero vector for no points.
    static engine::Vector3 Bezier(float t, const std::vector<engine::Vector3>& points);

    // (1 - r, 1 - g, 1 - b, a).
    static engine::Color Negate(const engine::Color& color);
    // (hue, saturation, value), hue in [0, 1) with red at 0.
    static engine::Vector3 RGBToHSV(const engine::Color& color);

    // --- random -----------------------------------------------------------------------------------

    static float RandomAngle();
    static int RandomSign();
    static engine::Vector2 RandomPointOnCircle();
    static engine::Vector3 RandomV3();
    static float RandomByIORange(float center, float inRadius, float outRadius, float leftLimit,
                                 float rightLimit);
    // A standard normal draw (polar method); scaled by stdDev and moved by mean; the integer form
    // cut toward zero.
    static float NormalDistribution();
    static float NormalDistribution(float mean, float stdDev);
    static int NormalDistribution(int mean, int stdDev);

    // --- dates and files --------------------------------------------------------------------------

    // Whether at least `days` (`seconds`) lie between the local time now and date: date after now
    // with afterNow, else before.
    static bool CheckDate(RDateTime date, double days, bool afterNow);
    static bool CheckSecond(RDateTime date, double seconds, bool afterNow);
    // The zero date, 0001-01-01 00:00.
    static RDateTime UTCFirst();

    // Makes the folder with an empty "Placeholder.txt" when it does not exist. A relative path is
    // taken inside the data folder. Failures are logged.
    static void CreateFolderWithPlaceholder(const std::string& path);
    // Both files exist and hold the same bytes (relative paths inside the data folder).
    static bool FileEquals(const std::string& path1, const std::string& path2);

  private:
    static const nlohmann::json* Find(const nlohmann::json& table, const std::string& key);
    static std::filesystem::path InDataFolder(const std::string& path);

    template <typename T>
    static std::optional<T> As(const nlohmann::json& value) {
        if constexpr (std::is_same_v<T, bool>) {
            if (value.is_boolean()) return value.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (value.is_number_unsigned()) {
                const auto v = value.get<std::uint64_t>();
                if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(v);
            } else if (value.is_number_integer()) {
                const auto v = value.get<std::int64_t>();
                if (std::in_range<T>(v)) return static_cast<T>(v);
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            if (value.is_number()) return value.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (value.is_string()) return value.get<std::string>();
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            return value;
        } else {
            static_assert(sizeof(T) == 0, "no table lookup for this type");
        }
        return std::nullopt;
    }

    template <typename T>
    static int IndexOfLive(const std::vector<engine::Ref<T>>& list, const engine::Ref<T>& item) {
        if (list.empty() || engine::IsNull(item)) return -1;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace Ruvan
