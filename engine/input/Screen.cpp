/*
 * Keeps the screen's size and density per runtime, starting from the defaults, and reads or
 * changes those of the current one.
 */
#include "engine/input/Screen.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
};

ScreenState& State() {
    return Runtime::Current().Local<ScreenState>();
}

}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::Dpi() {
    return State().dpi;
}
void Screen::SetResolution(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}
void Screen::SetDpi(float dpi) {
    // Negative values become 0, and 0 itself is accepted, so code that divides by Dpi() must allow
    // for it.
    State().dpi = std::max(0.0f, dpi);
}

}  // namespace engine
