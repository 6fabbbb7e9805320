#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// The splash scene: the maker's logo and a notice fade in and out, the cover lifts, then the game
// scene loads.
class SplashScene : public engine::Component {
  public:
    static constexpr const char* kNextScene = "Game";

    engine::Ref<engine::Image> splashMask;
    engine::Ref<engine::Image> ruvanLogo;
    engine::Ref<engine::TextMesh> textWellplay;

    void Start() override;
};

}  // namespace Ruvan
