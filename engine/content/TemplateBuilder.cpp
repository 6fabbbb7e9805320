/*
 * Turns a JSON tree into scene objects in two passes, gathering problems instead of stopping at
 * the first. BuildObject walks the tree recursively: it makes an object, reads its placement,
 * attaches its components and then goes down to the children, while AddComponents notes each
 * component with its JSON entry in pending_. ReadFields works through pending_ afterwards, so a
 * field can refer to an object that comes later in the description. A single entry in errors_
 * makes Build destroy the tree and return null.
 */
#include "engine/content/TemplateBuilder.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/Format.h"

namespace engine {
namespace {

// A key that BuildObject or ReadPlacement reads must also be listed here, or a template using it
// is refused as having an unknown key.
constexpr std::array<std::string_view, 9> kNodeKeys{"name",     "active", "layer",      "tag",     "position",
                                                    "rotation", "scale",  "components", "children"};

bool IsNodeKey(std::string_view key) {
    for (const auto k : kNodeKeys)
        if (k == key) return true;
    return false;
}

}  // namespace

SceneObject* TemplateBuilder::Build(const nlohmann::json& description, const std::string& defaultName) {
    // Both lists start empty, so one builder can build several descriptions without carrying over
    // old errors.
    errors_.clear();
    pending_.clear();
    SceneObject* root = BuildObject(description, defaultName, nullptr, "", 1);
    // Fields are read only from a tree without errors; after a failed first pass, references could
    // miss objects that were never made and add misleading messages.
    if (root != nullptr && errors_.empty()) ReadFields(*root);
    // The entries point into the caller's description and at components that may be destroyed just
    // below, so they must not outlive this call.
    pending_.clear();
    if (!errors_.empty()) {
        if (root != nullptr) world_.DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

SceneObject* TemplateBuilder::BuildObject(const nlohmann::json& node, const std::string& defaultName,
                                          Transform* parent, const std::string& parentPath, int depth) {
    if (!node.is_object()) {
        // The root has no parent path, so its message falls back to the default name.
        Error(parentPath.empty() ? defaultName : parentPath, "an object must be a JSON object");
        return nullptr;
    }
    std::string name = defaultName;
    if (const auto it = node.find("name"); it != node.end()) {
        if (it->is_string() && !it->get<std::string>().empty()) {
            name = it->get<std::string>();
        } else {
            // The default name stays in use after this error, so the rest of the node is still
            // checked and its problems are reported in the same run.
            Error(parentPath, "\"name\" must be a text that is not empty");
        }
    } else if (parent != nullptr) {
        Error(parentPath, "a child object needs a \"name\"");
    }
    // A root "Crate" has the path "Crate", its child "Lid" has "Crate/Lid". These paths serve the
    // messages and, unlike references in fields, include the root's name.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Checked before the object is made and before going deeper: with the root at depth 1, level
    // 256 is still built and level 257 is refused.
    if (depth > kMaxDepth) {
        Error(path, Format("objects are nested deeper than {0} levels", kMaxDepth));
        return nullptr;
    }
    for (const auto& [key, value] : node.items())
        if (!IsNodeKey(key)) Error(path, "unknown key \"" + key + "\"");

    SceneObject* object = world_.CreateObject(name, parent);
    ReadPlacement(*object, node, path);
    if (const auto it = node.find("components"); it != node.end()) AddComponents(*object, *it, path);
    if (const auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Error(path, "\"children\" must be an array of objects");
        } else {
            // The returned pointer is not needed: the child is already attached to its parent, and
            // a refused child has left an error that fails the whole build.
            for (const auto& child : *it)
                BuildObject(child, "", &object->GetTransform(), path, depth + 1);
        }
    }
    return object;
}

void TemplateBuilder::ReadPlacement(SceneObject& object, const nlohmann::json& node,
                                    const std::string& path) {
    FieldReadContext context;
    Transform& t = object.GetTransform();
    Vector3 v{0.0f};
    Quaternion q{1.0f, 0.0f, 0.0f, 0.0f};
    if (const auto it = node.find("position"); it != node.end()) {
        // The setter runs only after a successful read, so an absent or bad value leaves the
        // object's placement as it was created. The same holds for rotation and scale.
        if (FieldTraits<Vector3>::Read(*it, v, context)) {
            t.SetLocalPosition(v);
        } else {
            Error(path, "position: " + context.error);
        }
    }
    if (const auto it = node.find("rotation"); it != node.end()) {
        if (FieldTraits<Quaternion>::Read(*it, q, context)) {
            t.SetLocalRotation(q);
        } else {
            Error(path, "rotation: " + context.error);
        }
    }
    if (const auto it = node.find("scale"); it != node.end()) {
        if (FieldTraits<Vector3>::Read(*it, v, context)) {
            t.SetLocalScale(v);
        } else {
            Error(path, "scale: " + context.error);
        }
    }
    if (const auto it = node.find("layer"); it != node.end()) {
        // The value -1 means "no valid layer", so a wrong JSON type, such as true or 2.5, ends in
        // the same error as a number out of range.
        int layer = -1;
        if (it->is_string()) layer = Layers::NameToLayer(it->get<std::string>());
        if (it->is_number_integer()) {
            // Read wide, so a number beyond 32 bits is not cut down to one that fits.
            const auto wide = it->get<std::int64_t>();
            // For example 4294967304, which is 2^32 + 8, would turn into layer 8 as a 32-bit int;
            // compared at full width it is out of range and gives -1.
            layer = wide >= 0 && wide < Layers::kCount ? static_cast<int>(wide) : -1;
        }
        if (layer < 0 || layer >= Layers::kCount) {
            Error(path, "layer: " + it->dump() + " is neither a layer number 0-31 nor a layer's name");
        } else {
            object.SetLayer(layer);
        }
    }
    if (const auto it = node.find("tag"); it != node.end()) {
        if (it->is_string()) {
            object.SetTag(it->get<std::string>());
        } else {
            Error(path, "tag: expected a text");
        }
    }
    if (const auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean()) {
            object.SetActive(it->get<bool>());
        } else {
            Error(path, "active: expected true or false");
        }
    }
}

void TemplateBuilder::AddComponents(SceneObject& object, const nlohmann::json& list,
                                    const std::string& path) {
    if (!list.is_array()) {
        Error(path, "\"components\" must be an array");
        return;
    }
    for (const auto& entry : list) {
        const auto name = entry.is_object() ? entry.find(ComponentRegistry::kClassKey) : entry.end();
        // The tests run left to right, so the iterator is read only when the entry is an object
        // that has the class key.
        if (!entry.is_object() || name == entry.end() || !name->is_string()) {
            Error(path, "a component entry must be an object naming its \"component\" class");
            continue;
        }
        const ComponentClass* type = ComponentRegistry::Find(name->get<std::string>());
        if (type == nullptr) {
            Error(path, "unknown component \"" + name->get<std::string>() + "\"");
            continue;
        }
        if (!type->CanCreate()) {
            Error(path, "the component class " + type->Name() + " cannot be made (it is abstract)");
            continue;
        }
        std::unique_ptr<Component> made;
        // A constructor that throws costs only this component: the error is recorded and the loop
        // goes on to the next entry.
        try {
            made = type->Create();
        } catch (const std::exception& e) {
            Error(path, type->Name() + " could not be made: " + e.what());
            continue;
        }
        // The object takes ownership here; the raw pointer is kept for the enabled flag and the
        // later field pass.
        Component* component = object.AddComponent(std::move(made));
        // This has to follow AddComponent, because SetEnabled reaches the world through the
        // component's object.
        if (const auto enabled = entry.find(ComponentRegistry::kEnabledKey); enabled != entry.end()) {
            if (enabled->is_boolean()) {
                component->SetEnabled(enabled->get<bool>());
            } else {
                Error(path, type->Name() + ".enabled: expected true or false");
            }
        }
        // The loop variable is a reference, so its address is that of the element in the
        // description, which stays in place until Build returns.
        pending_.push_back(PendingFields{component, type, &entry, path});
    }
}

void TemplateBuilder::ReadFields(SceneObject& root) {
    FieldReadContext context;
    // Reference paths such as "Lid/Hinge" are looked up from this root.
    context.root = &root;
    for (const PendingFields& p : pending_) {
        for (const auto& [key, value] : p.entry->items()) {
            // AddComponents has already dealt with these two keys; they are not fields of the
            // class.
            if (key == ComponentRegistry::kClassKey || key == ComponentRegistry::kEnabledKey) continue;
            const ComponentField* field = p.type->FindField(key);
            if (field == nullptr) {
                Error(p.path, p.type->Name() + " has no field \"" + key + "\"");
                continue;
            }
            // One context serves all fields, so an earlier field's message must not show up in
            // this one's error.
            context.error.clear();
            bool read = false;
            try {
                read = field->Read(*p.component, value, context);
            } catch (const std::exception& e) {
                // An exception from the class becomes an ordinary error, so the remaining fields
                // are still checked.
                context.error = std::string("the class refused it: ") + e.what();
            }
            if (!read) Error(p.path, p.type->Name() + "." + key + ": " + context.error);
        }
    }
}

void TemplateBuilder::Error(const std::string& path, const std::string& text) {
    // Gives, for instance: crate.json: object "Crate/Lid": unknown key "colour".
    errors_.push_back(where_ + ": object \"" + path + "\": " + text);
}

}  // namespace engine
