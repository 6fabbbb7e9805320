/*
 * Builds a chain of nodes and keeps a line running through it. Awake hangs the new nodes one below
 * another, then walks the first children downward to collect them. Update copies their world
 * positions to the line's points by index, so the point count set in Awake has to match _nodes.
 */
#include "screens/effects/LineRibbon.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace Ruvan {

void LineRibbon::Awake() {
    _line = GetObject().GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = _line.Get(); line != nullptr) _material = line->GetMaterial(0);
    engine::Transform& own = GetTransform();
    // Without a child the chain hangs from the ribbon itself.
    engine::Transform* parent = own.ChildCount() > 0 ? own.GetChild(0) : &own;
    for (int i = 1; i <= numNodes; ++i) {
        engine::SceneObject* node =
            engine::Runtime::Current().GetWorld().CreateObject("Node" + std::to_string(i));
        node->GetTransform().SetParent(parent, false);
        // The offset is local to the node before: with (1, 1, 1) and no turning or scaling, Node3
        // lies (3, 3, 3) from the chain's first parent.
        node->GetTransform().SetLocalPosition(nodeDistance);
        parent = &node->GetTransform();
    }
    _nodes.clear();
    // An existing first child counts as a node too: if it had no children, numNodes 10 gives 11
    // points; a ribbon that began without a child gets 10.
    for (engine::Transform* t = own.ChildCount() > 0 ? own.GetChild(0) : nullptr; t != nullptr;
         t = t->ChildCount() > 0 ? t->GetChild(0) : nullptr)
        _nodes.emplace_back(t, t->GetObject());
    if (engine::LineRenderer* line = _line.Get(); line != nullptr)
        line->SetPositionCount(static_cast<int>(_nodes.size()));
}

void LineRibbon::Update() {
    engine::LineRenderer* line = _line.Get();
    if (line == nullptr) return;
    // A node that is gone is skipped, and its point keeps its last position.
    for (std::size_t i = 0; i < _nodes.size(); ++i)
        if (const engine::Transform* node = _nodes[i].Get(); node != nullptr)
            line->SetPosition(static_cast<int>(i), node->GetPosition());
    if (_material != nullptr)
        _material->SetTextureOffset("_MainTex",
                                    engine::Vector2(-kScrollSpeed * engine::Time::GetTime(), 0.0f));
}

STONETOWER_COMPONENT(LineRibbon, c) {
    c.Field("numNodes", &LineRibbon::numNodes).Field("nodeDistance", &LineRibbon::nodeDistance);
}

}  // namespace Ruvan
