#pragma once

#include "engine/core/Lifetime.h"

namespace engine {

// Base of everything a Ref can point at (scene objects and components). Not copyable: identity
// matters, and the life a Ref watches belongs to exactly one object.
class Object {
  public:
    Object() : lifetime_(Lifetime::Begin()) {}
    virtual ~Object() { Lifetime::End(lifetime_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The watch of this object's life: alive until its destructor has run its derived classes'.
    Lifetime GetLifetime() const { return lifetime_; }

  private:
    Lifetime lifetime_;
};

}  // namespace engine
