#pragma once

#include <memory>

namespace Ruvan {

// What the gesture controller runs each frame, whatever record the recognizer hands out.
class WRecognizerUTS : public std::enable_shared_from_this<WRecognizerUTS> {
  public:
    virtual ~WRecognizerUTS() = default;
    // Drops every callback (the controller calls it when the recognizer is removed).
    virtual void Destory() = 0;
    // Looks at this frame's input; true when the recognizer acted.
    virtual bool Recognize() = 0;
};

}  // namespace Ruvan
