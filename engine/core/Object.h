#pragma once

#include <memory>

namespace engine {

// What a weak reference watches: cleared when its object is destroyed.
struct Lifetime {
    bool alive = true;
};

// Base of everything a Ref can point at (scene objects and components). Not copyable: identity
// matters, and the lifetime record belongs to exactly one object.
class Object {
  public:
    Object() : lifetime_(std::make_shared<Lifetime>()) {}
    virtual ~Object() { lifetime_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Lifetime>& GetLifetime() const { return lifetime_; }

  private:
    std::shared_ptr<Lifetime> lifetime_;
};

}  // namespace engine
