/*
 * Builds identifiers by picking each character independently from an alphabet, with the system's
 * random device as the direct source, so no seed reproduces them.
 */
#include "engine/services/UniqueId.h"

#include <random>
#include <string_view>

namespace engine {
namespace {

std::string Draw(std::string_view alphabet, int length) {
    std::random_device device;
    // Both bounds are inclusive, hence the - 1; the alphabet must not be empty, or it would wrap
    // around.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += alphabet[pick(device)];
    return text;
}

}  // namespace

std::string UniqueId::New() {
    return Draw("0123456789abcdef", 32);
}

std::string UniqueId::NewDigits(int digits) {
    return Draw("0123456789", digits);
}

std::string UniqueId::NewAlphanumeric(int length) {
    return Draw("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", length);
}

}  // namespace engine
