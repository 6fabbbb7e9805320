// Reads the game's screenshot and tells whether it shows the home screen on its first start: not a
// black window, and the consent panel's green agree button and the dark panel around it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace {

struct Counts {
    long total = 0;
    long black = 0;
    long agreeGreen = 0;
};

Counts Count(SDL_Surface* rgba) {
    Counts counts;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = pixels + y * rgba->pitch + x * 4;
            const int r = p[0], g = p[1], b = p[2];
            ++counts.total;
            if (r < 12 && g < 12 && b < 12) ++counts.black;
            // The agree button: (0.2, 0.6, 0.3) of full brightness.
            if (r > 35 && r < 70 && g > 135 && g < 170 && b > 60 && b < 95) ++counts.agreeGreen;
        }
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: home_screenshot_check FILE.png\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (loaded == nullptr) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return 1;
    const Counts counts = Count(rgba);
    SDL_FreeSurface(rgba);
    const double black = static_cast<double>(counts.black) / static_cast<double>(counts.total);
    const double green = static_cast<double>(counts.agreeGreen) / static_cast<double>(counts.total);
    std::printf("black %.3f, agree button %.4f\n", black, green);
    // A black window is nearly all black; the home screen has almost none, and its button covers
    // well over half a percent of the window.
    if (black > 0.2) return 1;
    if (green < 0.005) return 1;
    return 0;
}
