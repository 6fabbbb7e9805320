#pragma once

#include <vector>

#include "engine/ui/Color.h"

namespace engine {

// A colour that changes over a span from 0 to 1: colour keys for red, green and blue and alpha
// keys for alpha, each blended linearly between neighbouring keys and held beyond the outer ones.
class Gradient {
  public:
    struct ColorKey {
        Color color;  // its alpha is not used
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    // White and opaque throughout.
    Gradient();
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

    Color Evaluate(float time) const;

    const std::vector<ColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys_; }
    // Keys are kept sorted by time; an empty list leaves white (or opaque).
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

  private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

}  // namespace engine
