#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 layers and their names. Layers 0 to 5 are named by the engine; the rest by content.
class Layers {
  public:
    static constexpr int kCount = 32;

    static int NameToLayer(std::string_view name);     // -1 when no layer has the name
    static const std::string& LayerToName(int layer);  // empty for an unnamed or invalid layer
    static void SetName(int layer, std::string name);
    // A bit mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void ResetNames();

  private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace engine
