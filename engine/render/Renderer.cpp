/*
 * Manages a renderer's material slots as two parallel lists, where one index means the same slot
 * in both. Reads prefer the slot's instance, GetMaterial creates that instance on demand, and
 * replacing a shared material discards it. Each change to the lists must keep their lengths equal,
 * since the bounds check looks at the shared list only.
 */
#include "engine/render/Renderer.h"

#include <utility>

#include "engine/core/Transform.h"

namespace engine {

std::shared_ptr<Material> Renderer::GetSharedMaterial(int index) const {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    return instances_[i] ? instances_[i] : shared_[i];
}

std::shared_ptr<Material> Renderer::GetMaterial(int index) {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    // An empty slot has nothing to instantiate, so it stays null and null is returned.
    if (!instances_[i] && shared_[i]) instances_[i] = shared_[i]->Instantiate();
    return instances_[i];
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    std::vector<std::shared_ptr<Material>> out;
    for (int i = 0; i < MaterialCount(); ++i)
        out.push_back(GetMaterial(i));
    return out;
}

std::vector<std::shared_ptr<Material>> Renderer::GetSharedMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    for (int i = 0; i < MaterialCount(); ++i)
        out.push_back(GetSharedMaterial(i));
    return out;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, int index) {
    // Only index 0 can grow an empty list; index 1 on an empty list is ignored by the range check
    // below.
    if (shared_.empty() && index == 0) {
        shared_.push_back(nullptr);
        instances_.push_back(nullptr);
    }
    if (index < 0 || index >= MaterialCount()) return;
    const auto i = static_cast<std::size_t>(index);
    shared_[i] = std::move(material);
    // A kept instance would go on hiding the new material.
    instances_[i] = nullptr;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    shared_ = std::move(materials);
    instances_.assign(shared_.size(), nullptr);
}

void Renderer::DestroyMaterialInstances() {
    instances_.assign(shared_.size(), nullptr);
}

// A box of zero size at the object's position, for renderers that do not override this.
Bounds Renderer::GetBounds() const {
    return Bounds{GetTransform().GetPosition(), Vector3(0.0f)};
}

}  // namespace engine
