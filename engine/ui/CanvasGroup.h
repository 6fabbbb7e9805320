#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

// Alpha, interactivity and touch blocking for an object and everything below it. Nested groups
// multiply their alphas and combine their flags, up to a group that ignores its parents.
class CanvasGroup : public Component {
  public:
    float GetAlpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool GetBlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool GetIgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // What the groups from `object` up to the root say together.
    static float EffectiveAlpha(const SceneObject& object);
    static bool EffectiveInteractable(const SceneObject& object);
    static bool EffectiveBlocksRaycasts(const SceneObject& object);

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
