#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// Bytes of the sequence a lead byte opens; 1 for anything that is not a lead byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0u && lead <= 0xF4u) return 4;
    if (lead >= 0xE0u) return lead <= 0xEFu ? 3 : 1;
    if (lead >= 0xC2u) return 2;
    return 1;
}

}  // namespace

std::size_t Utf8::CodePointCount(std::string_view text) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        std::size_t taken = 1;
        while (taken < length && i + taken < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[i + taken])))
            ++taken;
        // A cut or broken sequence counts its lead byte alone.
        i += taken == length ? length : 1;
        ++count;
    }
    return count;
}

std::string Utf8::WithoutLastCodePoint(std::string_view text) {
    if (text.empty()) return {};
    std::size_t start = text.size() - 1;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(text[start])) && text.size() - start < 4)
        --start;
    return std::string(text.substr(0, start));
}

bool Utf8::IsBlank(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            ++i;
        } else if (text.substr(i, 2) == "\xC2\xA0") {
            i += 2;  // no-break space
        } else if (text.substr(i, 3) == "\xE3\x80\x80") {
            i += 3;  // the full-width space of Chinese input methods
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace engine
