/*
 * Builds the list of drawn graphics back to front and walks it backwards to find what lies under a
 * screen point. DrawOrder lays out each eligible root canvas, Collect sorts its tree into layers,
 * and the layers are then ordered and joined. RaycastAll and RaycastTop both start from a fresh
 * DrawOrder, so no result is kept between calls.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

struct Layer {
    int order;
    std::size_t index;
    std::vector<Graphic*> graphics;
};

// Depth first, with an object's own graphics before its children's, so children draw over it. The
// layer is passed as an index because push_back can move the vector's elements.
void Collect(Transform& t, int order, std::vector<Layer>& layers, std::size_t layer) {
    SceneObject& o = t.GetObject();
    if (!o.ActiveInHierarchy()) return;
    // A nested canvas with its own order starts a layer of its own.
    if (Canvas* canvas = ComponentCast<Canvas>::First(o);
        canvas != nullptr && canvas->IsEnabled() && canvas->GetSortingOrder() != order) {
        // The new order and layer hold for this subtree only; siblings go on in the caller's
        // layer.
        order = canvas->GetSortingOrder();
        layers.push_back(Layer{order, layers.size(), {}});
        layer = layers.size() - 1;
    }
    for (const auto& c : o.Components())
        if (Graphic* g = ComponentCast<Graphic>::Of(*c);
            g != nullptr && !c->IsPendingDestroy() && g->IsEnabled())
            layers[layer].graphics.push_back(g);
    for (Transform* child : t.Children())
        Collect(*child, order, layers, layer);
}

}  // namespace

std::vector<Graphic*> UIRaycaster::DrawOrder(World& world) {
    std::vector<Layer> layers;
    for (SceneObject* root : world.Roots()) {
        Canvas* canvas = ComponentCast<Canvas>::First(*root);
        if (canvas == nullptr || !canvas->IsEnabled() || canvas->IsWorldSpace() || !root->ActiveInHierarchy())
            continue;
        canvas->UpdateLayout();
        layers.push_back(Layer{canvas->GetSortingOrder(), layers.size(), {}});
        // Passing the canvas's own order keeps Collect from opening a second layer for the root.
        Collect(root->GetTransform(), canvas->GetSortingOrder(), layers, layers.size() - 1);
    }
    // Stable, so layers of equal order stay in hierarchy order: A(0), B(5), C(0) become A, C, B.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<Graphic*> out;
    for (const Layer& l : layers)
        out.insert(out.end(), l.graphics.begin(), l.graphics.end());
    return out;
}

namespace {

// The cheap tests first: most graphics are not under the point, and the canvas groups above one
// are a walk up the tree.
bool Hits(Graphic& g, Vector2 screenPoint) {
    return g.GetRaycastTarget() && !g.IsPendingDestroy() && g.ContainsScreenPoint(screenPoint) &&
           CanvasGroup::EffectiveBlocksRaycasts(g.GetObject());
}

}  // namespace

std::vector<Graphic*> UIRaycaster::RaycastAll(World& world, Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    const std::vector<Graphic*> order = DrawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (Hits(**it, screenPoint)) hits.push_back(*it);
    return hits;
}

// Stops at the first hit, so graphics further back are not tested.
SceneObject* UIRaycaster::RaycastTop(World& world, Vector2 screenPoint) {
    const std::vector<Graphic*> order = DrawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (Hits(**it, screenPoint)) return &(*it)->GetObject();
    return nullptr;
}

}  // namespace engine
