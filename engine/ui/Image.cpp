/*
 * Keeps an image's fill amount in range and reads a sprite's pixel size from its PNG header
 * without decoding the picture. SetNativeSize turns that size into a sizeDelta, allowing for what
 * the anchors already contribute.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include "engine/content/Assets.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN is tested first because it fails the comparisons in std::clamp and would pass through.
    // 1.7 becomes 1.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Image::SpriteSize(const std::string& name, Vector2& size) {
    if (name.empty()) return false;
    const auto bundle = Assets::FindBundle(name, AssetType::Textures);
    const AssetFile* file = bundle ? bundle->FindFile(name, AssetType::Textures) : nullptr;
    if (file == nullptr) return false;
    // A PNG names its width and height (big-endian) in its first chunk, IHDR.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::string& bytes = file->bytes;
    // The 24 bytes are the signature (8), chunk length (4), chunk type at 12, width at 16 and
    // height at 20. Checking the length first keeps the later reads in bounds.
    if (bytes.size() < 24 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }) ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    // The bytes 00 00 01 2C give 300.
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
        return v;
    };
    const std::uint32_t width = word(16);
    const std::uint32_t height = word(20);
    // Sides from 1 to 65536 are accepted; on failure size is left untouched.
    if (width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16) return false;
    size = Vector2(static_cast<float>(width), static_cast<float>(height));
    return true;
}

void Image::SetNativeSize() {
    Vector2 size;
    if (!SpriteSize(sprite_, size)) return;
    RectTransform& rect = GetRectTransform();
    // The inverse of the size in GetRect: a 200-wide sprite anchored from 0 to 0.5 of a 300-wide
    // parent already gets 150, so sizeDelta becomes 50.
    rect.SetSizeDelta(size - (rect.GetAnchorMax() - rect.GetAnchorMin()) * rect.GetParentRect().size);
}

STONETOWER_COMPONENT(Image, c) {
    c.Base<Graphic>()
        .Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Property("type", &Image::GetType, &Image::SetType)
        .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
        .Property("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin)
        .Property("fillClockwise", &Image::GetFillClockwise, &Image::SetFillClockwise)
        .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Property("preserveAspect", &Image::GetPreserveAspect, &Image::SetPreserveAspect);
}

}  // namespace engine
