/*
 * Keeps one table of layer names for the whole program, built on first use, and searches it by
 * name or indexes it by number.
 */
#include "engine/core/Layers.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them, layer 3 in the initial table.
    if (name.empty()) return -1;
    const auto& names = Names();
    // When two layers share a name, the lower number wins.
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kCount) return empty;
    return Names()[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (const auto name : names) {
        const int layer = NameToLayer(name);
        // Layers 2 and 5 give 4 | 32 = 36; the unsigned 1 lets layer 31 use the top bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void Layers::ResetNames() {
    auto& names = Names();
    for (int i = 6; i < kCount; ++i)
        names[static_cast<std::size_t>(i)].clear();
    names[3].clear();
}

}  // namespace engine
