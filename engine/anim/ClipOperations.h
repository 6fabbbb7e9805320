#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class SceneObject;

// The operations clip events may call, registered by name per component class. An event calls the
// operation on every component of the playing object whose class registered that name; a class
// inherits the registrations of its bases, and when a class and one of its bases both register a
// name, the class's own registration is the one called.
//
//   ClipOperations::Register<Door>("Open", &Door::Open);
//   ClipOperations::Register<Door>("Knock", &Door::Knock);  // void Knock(int times)
class ClipOperations {
  public:
    using Call = std::function<void(Component&, const ClipEventArgument&)>;

    template <typename T>
    static void Register(std::string name, void (T::*method)()) {
        Add<T>(std::move(name),
               [method](Component& c, const ClipEventArgument&) { (static_cast<T&>(c).*method)(); });
    }
    template <typename T>
    static void Register(std::string name, void (T::*method)(int)) {
        Add<T>(std::move(name), [method](Component& c, const ClipEventArgument& a) {
            (static_cast<T&>(c).*method)(IntOf(a));
        });
    }
    template <typename T>
    static void Register(std::string name, void (T::*method)(float)) {
        Add<T>(std::move(name), [method](Component& c, const ClipEventArgument& a) {
            (static_cast<T&>(c).*method)(FloatOf(a));
        });
    }
    template <typename T>
    static void Register(std::string name, void (T::*method)(const std::string&)) {
        Add<T>(std::move(name), [method](Component& c, const ClipEventArgument& a) {
            (static_cast<T&>(c).*method)(TextOf(a));
        });
    }

    // Calls the operation on each component of `object` that has it; false when none has.
    static bool Invoke(SceneObject& object, const std::string& name, const ClipEventArgument& argument);
    // Whether any class registered the name (the content checker asks this).
    static bool IsRegistered(const std::string& name);

    // Argument conversions: a missing or mismatched argument gives 0 or the empty text.
    static int IntOf(const ClipEventArgument& argument);
    static float FloatOf(const ClipEventArgument& argument);
    static std::string TextOf(const ClipEventArgument& argument);

  private:
    struct Entry {
        std::string name;
        // Whether a component is of the registering class.
        bool (*accepts)(const Component&);
        // Throws a null pointer of the registering class; with `catchesAs` of another entry it tells
        // whether one class derives from the other (a handler for a base pointer catches it).
        void (*throwSelf)();
        bool (*catchesAs)(void (*thrower)());
        Call call;
    };

    template <typename T>
    static void Add(std::string name, Call call) {
        static_assert(std::is_base_of_v<Component, T>);
        Insert(Entry{std::move(name),
                     [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                     [] { throw static_cast<T*>(nullptr); },
                     [](void (*thrower)()) {
                         try {
                             thrower();
                         } catch (T*) {
                             return true;
                         } catch (...) {
                         }
                         return false;
                     },
                     std::move(call)});
    }
    static void Insert(Entry entry);
    static std::vector<Entry>& Entries();
};

}  // namespace engine

// Registers a component class's clip-event operations from its own source file (libraries are
// linked whole, so this runs at start-up):
//
//   STONETOWER_CLIP_OPERATIONS(Door) {
//       engine::ClipOperations::Register<Door>("Open", &Door::Open);
//   }
#define STONETOWER_CLIP_OPERATIONS(Class)                                              \
    static void stonetower_clip_operations_##Class();                                  \
    [[maybe_unused]] static const bool stonetower_clip_operations_registered_##Class = \
        (stonetower_clip_operations_##Class(), true);                                  \
    static void stonetower_clip_operations_##Class()
