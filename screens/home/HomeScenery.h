#pragma once

namespace Ruvan {

// The home screen's scenery: made afresh from its template each time the game enters the home
// status, so the home screen's start steps run again, and gone once the game has left it.
class HomeScenery {
  public:
    static constexpr const char* kTemplate = "HomeScenery";

    // A new scenery in place of any earlier one; nothing (logged) without the template.
    static void Show();
    // Removes the scenery, if there is one.
    static void Remove();
};

}  // namespace Ruvan
