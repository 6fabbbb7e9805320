/*
 * Combines the canvas groups on an object and its ancestors into one alpha or one flag. The three
 * static queries share ForEachGroup, and each passes a visitor that says whether to go on upwards.
 * Nothing is cached, so a changed setting shows in the next query. Where no group is found, alpha
 * is 1 and both flags are true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Calls `visit` with each enabled group from `object` upwards until it returns false or a group
// ignores its parents.
template <typename F>
void ForEachGroup(const SceneObject& object, F&& visit) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
        for (const auto& c : t->GetObject().Components()) {
            CanvasGroup* group = ComponentCast<CanvasGroup>::Of(*c);
            // Skipped before the ignore test below, so a disabled group does not cut off its
            // parents either.
            if (group == nullptr || c->IsPendingDestroy() || !group->IsEnabled()) continue;
            if (!visit(*group)) return;
            // Tested after the visit: the group's own values still count, and only what comes
            // after it is left out.
            if (group->GetIgnoreParentGroups()) return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25. Each value is clamped to 0 to 1, so a parent can
        // only lower the result.
        alpha *= g.alpha_;
        return true;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Plain assignment works as a logical AND, because the walk stops at the first false and
        // no later group can overwrite it.
        on = g.interactable_;
        return on;
    });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        on = g.blocksRaycasts_;
        return on;
    });
    return on;
}

STONETOWER_COMPONENT(CanvasGroup, c) {
    c.Property("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::GetBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::GetIgnoreParentGroups,
                  &CanvasGroup::SetIgnoreParentGroups);
}

}  // namespace engine
