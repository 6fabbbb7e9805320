#pragma once

#include <functional>
#include <string>

namespace engine {

// Facts about the running application and the way to end it.
class Application {
  public:
    // Ends the game after the current frame with this exit code. Tests replace it with a hook.
    static void Quit(int exitCode = 0);
    static void SetQuitHook(std::function<void(int)> hook);

    static const std::string& Identifier();  // the application id, "stonetower" unless configured
    static void SetIdentifier(std::string id);
    static const std::string& Version();
    static int VersionCode();
};

}  // namespace engine
