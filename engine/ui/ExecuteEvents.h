#pragma once

#include <exception>

#include "engine/core/SceneObject.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"

namespace engine {

// Finding and calling pointer handlers on scene objects.
class ExecuteEvents {
  public:
    // Whether the object has an active, enabled component that implements handler H.
    template <typename H>
    static bool Has(SceneObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (const auto& c : object.Components())
            if (dynamic_cast<H*>(c.get()) != nullptr && c->IsEnabled() && !c->IsPendingDestroy()) return true;
        return false;
    }

    // The object itself, or its nearest ancestor, that handles H; null when none does.
    template <typename H>
    static SceneObject* GetEventHandler(SceneObject* object) {
        for (Transform* t = object == nullptr ? nullptr : &object->GetTransform(); t != nullptr;
             t = t->GetParent())
            if (Has<H>(t->GetObject())) return &t->GetObject();
        return nullptr;
    }

    // Calls `call` on each H of the object; an exception is logged and the others still run.
    // False when the object has none.
    template <typename H, typename F>
    static bool Execute(SceneObject* object, F&& call) {
        if (object == nullptr || !Has<H>(*object)) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : object->Components())
            if (dynamic_cast<H*>(c.get()) != nullptr && c->IsEnabled()) handlers.emplace_back(c.get());
        for (const auto& ref : handlers) {
            Component* c = ref.Get();
            if (c == nullptr || !c->IsActiveAndEnabled()) continue;
            try {
                call(*dynamic_cast<H*>(c));
            } catch (const std::exception& e) {
                Log::Error(Format("Exception in {0}: {1}", c->TypeName(), e.what()));
            }
        }
        return true;
    }

    // The nearest handler of H from the object upwards is called; returns the object that handled it.
    template <typename H, typename F>
    static SceneObject* ExecuteHierarchy(SceneObject* object, F&& call) {
        SceneObject* handler = GetEventHandler<H>(object);
        Execute<H>(handler, call);
        return handler;
    }
};

}  // namespace engine
