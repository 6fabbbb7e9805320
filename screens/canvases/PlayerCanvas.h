#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Ruvan {

// The small world-space canvas beside the hero's head: one bar at a time, the durability of a
// raised shield once it runs low (10 or less), or the recovery of a blade or two-handed weapon
// after a swing. It changes nothing in the game.
class PlayerCanvas : public engine::Component {
  public:
    static constexpr float kLowShield = 10.0f;
    static constexpr engine::Vector3 kOffset{-1.0f, 2.7f, 0.0f};

    // The canvas started last; null before.
    static PlayerCanvas* Instance();

    void Start() override;
    void LateUpdate() override;

    bool IsBarShown() const;

    engine::Ref<engine::SceneObject> _bar;
    engine::Ref<engine::Image> _fill;
    engine::Ref<engine::Image> _icon;

  private:
    // Shows the bar with that icon (sized when it was hidden) and fill.
    void ShowBar(const char* icon, engine::Vector2 iconSize, float fill);
    void HideBar();
    void FaceCamera();
};

}  // namespace Ruvan
