#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// What a renderer draws with: an ordered list of materials. Slots hold shared materials until code
// asks to change one (GetMaterial), which gives the slot its own instance from then on, so the
// change shows on this renderer only. The instances go with the renderer.
class Renderer : public Component {
  public:
    int MaterialCount() const { return static_cast<int>(shared_.size()); }

    // The material a slot shows: its instance when it has one, else the shared one; null when the
    // slot does not exist.
    std::shared_ptr<Material> GetSharedMaterial(int index = 0) const;
    // The slot's own instance, made on first call from the shared material; null when the slot
    // does not exist or holds nothing.
    std::shared_ptr<Material> GetMaterial(int index = 0);
    // The same instance without sharing its ownership, for code that sets values every frame:
    // valid while the slot keeps it (until SetSharedMaterial(s) or DestroyMaterialInstances).
    Material* MaterialInstance(int index = 0) {
        if (index >= 0 && index < MaterialCount())
            if (Material* own = instances_[static_cast<std::size_t>(index)].get(); own != nullptr) return own;
        return GetMaterial(index).get();
    }
    // Every slot's instance.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    std::vector<std::shared_ptr<Material>> GetSharedMaterials() const;

    // Puts a material into a slot (the first slot when the list is empty); the slot's instance goes.
    void SetSharedMaterial(std::shared_ptr<Material> material, int index = 0);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Drops every instance: the slots show their shared materials again.
    void DestroyMaterialInstances();

    // Where it draws, in world space.
    virtual Bounds GetBounds() const;

  private:
    std::vector<std::shared_ptr<Material>> shared_;
    std::vector<std::shared_ptr<Material>> instances_;  // parallel to shared_; null where none
};

}  // namespace engine
