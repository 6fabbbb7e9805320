#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "framework/utils/EnumInfo.h"

namespace Ruvan {

// The game's status.
enum class GameStatusEnum : std::int32_t {
    None = 0,
    AssetsLoading = 1,
    Loading = 2,
    MainUI = 3,
    GameLoading = 4,
    Gaming = 5,
    Store = 6,
};

// The phase of a status change: Exit of the old status, then Enter and Stay of the new one.
enum class ActionStatusEnum : std::int32_t {
    Enter = 0,
    Stay = 1,
    Exit = 2,
};

template <>
struct EnumInfo<GameStatusEnum> {
    static constexpr std::array<std::pair<GameStatusEnum, std::string_view>, 7> kEntries{{
        {GameStatusEnum::None, "None"},
        {GameStatusEnum::AssetsLoading, "AssetsLoading"},
        {GameStatusEnum::Loading, "Loading"},
        {GameStatusEnum::MainUI, "MainUI"},
        {GameStatusEnum::GameLoading, "GameLoading"},
        {GameStatusEnum::Gaming, "Gaming"},
        {GameStatusEnum::Store, "Store"},
    }};
};

template <>
struct EnumInfo<ActionStatusEnum> {
    static constexpr std::array<std::pair<ActionStatusEnum, std::string_view>, 3> kEntries{{
        {ActionStatusEnum::Enter, "Enter"},
        {ActionStatusEnum::Stay, "Stay"},
        {ActionStatusEnum::Exit, "Exit"},
    }};
};

}  // namespace Ruvan
