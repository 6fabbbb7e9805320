#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/save/RDataKey.h"

namespace Ruvan {

// The legacy table of integers by key, kept in its own file as {"IntDic":{"None":5}}.
struct RSaveData {
    std::map<DataKeyEnum, std::int32_t> IntDic;

    std::string ToJson() const;
    // Nothing when the text is not such a record; entries with an unknown key or a value that is not
    // a 32-bit integer are skipped with a warning that names the source.
    static std::optional<RSaveData> FromJson(std::string_view text, std::string_view source);

    // A missing file gives an empty table; a damaged one is logged, set aside as NAME.bad, and the
    // table starts empty.
    static RSaveData ReadFile(const std::filesystem::path& path);
    bool WriteFile(const std::filesystem::path& path) const;
};

}  // namespace Ruvan
