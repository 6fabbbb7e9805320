/*
 * Finds the object a template path names, from the root down; null without root or match.
 */
#include "engine/content/FieldTraits.h"

namespace engine {

SceneObject* FieldReadContext::Resolve(const std::string& path) const {
    if (root == nullptr) return nullptr;
    if (path == ".") return root;
    Transform* found = root->GetTransform().Find(path);
    return found != nullptr ? &found->GetObject() : nullptr;
}

}  // namespace engine
