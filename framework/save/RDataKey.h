#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvan {

// Keys of the save store. Values are kept in the file under the key's name.
enum class DataKeyEnum : std::int32_t {
    None = -1,
};

// The value type of a configured key.
enum class DataTypeEnum : std::int32_t {
    Bool = 0,
    Int = 1,
    Long = 2,
    Float = 3,
    Datetime = 4,
    String = 5,
};

class RDataKey {
  public:
    // The key's name ("None"); a value without a name is written as its number.
    static std::string Name(DataKeyEnum key);
    static std::optional<DataKeyEnum> FromName(std::string_view name);
    static std::string_view TypeName(DataTypeEnum type);
};

}  // namespace Ruvan
