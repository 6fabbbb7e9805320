#pragma once

#include <string>
#include <string_view>

namespace engine {

class Runtime;

// What turns the engine into something a person sees and touches. The runtime calls it once at
// the start of a frame (to read the platform's input and window events) and once at the end (to
// draw). The headless back-end does neither; tests and the simulation drive input from code.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual std::string_view Name() const = 0;
    virtual void BeginFrame(Runtime& runtime) = 0;
    virtual void EndFrame(Runtime& runtime) = 0;
    // The window was closed, or the process was asked to stop.
    virtual bool CloseRequested() const = 0;

    // The desktop's services; a back-end without them ignores the request.
    virtual void SetClipboardText(const std::string& /*text*/) {}
    // Opens the address in the system's browser.
    virtual void OpenUrl(const std::string& /*url*/) {}
};

}  // namespace engine
