#pragma once

#include <string>

namespace engine {

// The desktop's clipboard and browser, through the current runtime's back-end (none: nothing
// happens). Only "file://" and "https://" addresses are opened; any other is logged and refused.
class SystemServices {
  public:
    static void SetClipboardText(const std::string& text);
    // False when the address was refused.
    static bool OpenUrl(const std::string& url);
    // "file://" and the absolute path, each byte outside the unreserved ones and "/" escaped.
    static std::string FileUrl(const std::string& absolutePath);
};

}  // namespace engine
