#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
class Material;
class Transform;
}  // namespace engine

namespace Ruvan {

// A ribbon drawn through a chain of nodes: it grows the chain below its first child when made and
// then draws its line through the nodes where they are, its texture scrolling along it.
class LineRibbon : public engine::Component {
  public:
    static constexpr float kScrollSpeed = 0.5f;

    // The line and its own material; numNodes objects "Node1", "Node2" ... each a child of the one
    // before at nodeDistance, from the first child; then the chain of first children downward.
    void Awake() override;
    // Each line point on its node; the texture scrolls.
    void Update() override;

    int numNodes = 10;
    engine::Vector3 nodeDistance{1.0f, 1.0f, 1.0f};

    const std::vector<engine::Ref<engine::Transform>>& Nodes() const { return _nodes; }

  private:
    engine::Ref<engine::LineRenderer> _line;
    std::shared_ptr<engine::Material> _material;
    std::vector<engine::Ref<engine::Transform>> _nodes;
};

}  // namespace Ruvan
